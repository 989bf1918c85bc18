#include "platform/gl/OffscreenWindow.h"

#include <GL/osmesa.h>

#include <algorithm>

namespace {

class COffscreenContext : public CGLRenderContext {
public:
    COffscreenContext(COffscreenGLWindow* pWnd, OSMesaContext ctx)
        : m_pWnd(pWnd), m_ctx(ctx) {}
    ~COffscreenContext() override
    {
        if (OSMesaGetCurrentContext() == m_ctx)
            OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
        OSMesaDestroyContext(m_ctx);
    }
    bool MakeCurrent() override
    {
        // Release a GLX context first so that the two never fight over
        // the thread's current context.
        GLMakeNoneCurrent();
        if (!OSMesaMakeCurrent(m_ctx, m_pWnd->GetBits(), GL_UNSIGNED_BYTE,
                               m_pWnd->GetWidth(), m_pWnd->GetHeight()))
            return false;
        // Row 0 of the buffer is the bottom row, as in a bottom-up DIB.
        OSMesaPixelStore(OSMESA_Y_UP, 1);
        GLNoteCurrent(this);
        return true;
    }
    CGLWindow* GetWindow() const override { return m_pWnd; }

private:
    COffscreenGLWindow* m_pWnd;
    OSMesaContext m_ctx;
};

} // namespace

COffscreenGLWindow::COffscreenGLWindow(int nWidth, int nHeight)
    : m_nWidth(std::max(nWidth, 1)), m_nHeight(std::max(nHeight, 1)),
      m_bits(static_cast<size_t>(m_nWidth) * m_nHeight * 4, 0)
{
    // Off-screen pictures are single-buffered bitmaps.
    m_pfd.bDrawToWindow = false;
    m_pfd.bDrawToBitmap = true;
    m_pfd.bDoubleBuffer = false;
}

COffscreenGLWindow::~COffscreenGLWindow() = default;

RECT COffscreenGLWindow::GetClientRc() const
{
    RECT rc;
    rc.right = m_nWidth;
    rc.bottom = m_nHeight;
    return rc;
}

RECT COffscreenGLWindow::GetWindowRc() const
{
    RECT rc;
    rc.left = m_ptScreen.x;
    rc.top = m_ptScreen.y;
    rc.right = m_ptScreen.x + m_nWidth;
    rc.bottom = m_ptScreen.y + m_nHeight;
    return rc;
}

void COffscreenGLWindow::SetScreenOrigin(int x, int y)
{
    m_ptScreen.x = x;
    m_ptScreen.y = y;
}

bool COffscreenGLWindow::SetPixelFormat(const GLPixelFormat& pfd)
{
    // OSMesa keeps colour in the buffer we give it; depth, stencil and
    // accumulation are what it allocates. Its depth buffer is at most 32
    // bits and its accumulation buffer 16 bits a channel.
    m_pfd = pfd;
    m_pfd.bDoubleBuffer = false;
    m_pfd.nDepthBits = std::clamp(pfd.nDepthBits, 0, 32);
    m_pfd.nStencilBits = std::clamp(pfd.nStencilBits, 0, 8);
    m_pfd.nAccumBits = std::clamp(pfd.nAccumBits, 0, 64);
    m_bFormatSet = true;
    return true;
}

std::unique_ptr<CGLRenderContext> COffscreenGLWindow::CreateContext()
{
    const int accumPerChannel = m_pfd.nAccumBits > 0 ? 16 : 0;
    OSMesaContext ctx = OSMesaCreateContextExt(
        OSMESA_BGRA, m_pfd.nDepthBits, m_pfd.nStencilBits, accumPerChannel, nullptr);
    if (!ctx && m_pfd.nDepthBits > 24)
        ctx = OSMesaCreateContextExt(OSMESA_BGRA, 24, m_pfd.nStencilBits,
                                     accumPerChannel, nullptr);
    if (!ctx)
        return nullptr;
    return std::make_unique<COffscreenContext>(this, ctx);
}

COLORREF COffscreenGLWindow::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return 0xFFFFFFFFu;
    const unsigned char* p = &m_bits[(static_cast<size_t>(y) * m_nWidth + x) * 4];
    return RGB(p[2], p[1], p[0]);
}

void COffscreenGLWindow::PresentFrame()
{
    // Single-buffered: a finished frame is already in the buffer.
    glFinish();
}
