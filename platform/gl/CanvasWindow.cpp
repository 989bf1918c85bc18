#include "platform/gl/CanvasWindow.h"

#include <GL/osmesa.h>

#include <wx/utils.h>

#include <algorithm>

// A GLX context made on one canvas.
class CCanvasContext : public CGLRenderContext {
public:
    explicit CCanvasContext(CGLCanvasWindow* pCanvas)
        : m_pCanvas(pCanvas), m_pContext(std::make_unique<wxGLContext>(pCanvas))
    {
        pCanvas->m_contexts.push_back(this);
    }
    ~CCanvasContext() override
    {
        if (GLGetCurrentContext() == this)
            GLMakeNoneCurrent();
        if (m_pCanvas) {
            auto& v = m_pCanvas->m_contexts;
            v.erase(std::remove(v.begin(), v.end(), this), v.end());
        }
    }
    bool MakeCurrent() override
    {
        // GLX can only make a context current on a realised window.
        if (!m_pCanvas || !m_pContext->IsOK() || !m_pCanvas->IsShownOnScreen())
            return false;
        if (OSMesaGetCurrentContext())
            OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
        if (!m_pContext->SetCurrent(*m_pCanvas))
            return false;
        GLNoteCurrent(this);
        return true;
    }
    CGLWindow* GetWindow() const override { return m_pCanvas; }
    bool IsOK() const { return m_pContext && m_pContext->IsOK(); }
    // The canvas goes first (the engine outlives the view): the GLX context
    // goes with it, and this object stays behind as an empty shell.
    void Detach()
    {
        if (GLGetCurrentContext() == this)
            GLMakeNoneCurrent();
        m_pContext.reset();
        m_pCanvas = nullptr;
    }

private:
    CGLCanvasWindow* m_pCanvas;
    std::unique_ptr<wxGLContext> m_pContext;
};

namespace {

wxGLAttributes MakeAttributes(const GLPixelFormat& f)
{
    wxGLAttributes a;
    a.PlatformDefaults().RGBA();
    if (f.bDoubleBuffer)
        a.DoubleBuffer();
    a.MinRGBA(f.nRedBits, f.nGreenBits, f.nBlueBits, f.nAlphaBits);
    if (f.nDepthBits > 0)
        a.Depth(f.nDepthBits);
    if (f.nStencilBits > 0)
        a.Stencil(f.nStencilBits);
    if (f.nAccumBits > 0)
        a.MinAcumRGBA(f.nAccumRedBits, f.nAccumGreenBits, f.nAccumBlueBits,
                      f.nAccumAlphaBits);
    a.EndList();
    return a;
}

} // namespace

wxGLAttributes CGLCanvasWindow::ChooseAttributes(const GLPixelFormat& pfd,
                                                 GLPixelFormat* pChosen, bool* pFound)
{
    // Lower what the display cannot give, least important first:
    // accumulation, then depth bits, then stencil.
    for (int stencil : {pfd.nStencilBits, 0}) {
        for (int depth : {pfd.nDepthBits, 24, 16}) {
            if (depth > pfd.nDepthBits)
                continue;
            for (int accum : {pfd.nAccumBits, 0}) {
                GLPixelFormat f = pfd;
                f.nStencilBits = stencil;
                f.nDepthBits = depth;
                f.nAccumBits = accum;
                if (accum == 0)
                    f.nAccumRedBits = f.nAccumGreenBits = f.nAccumBlueBits =
                        f.nAccumAlphaBits = 0;
                wxGLAttributes a = MakeAttributes(f);
                if (wxGLCanvas::IsDisplaySupported(a)) {
                    *pChosen = f;
                    *pFound = true;
                    return a;
                }
            }
        }
    }
    // None offered: the display's default format.
    *pFound = false;
    wxGLAttributes a;
    a.PlatformDefaults().Defaults().EndList();
    return a;
}

namespace {
wxGLAttributes AttributesFor(const GLPixelFormat& pfd)
{
    GLPixelFormat chosen;
    bool found = false;
    return CGLCanvasWindow::ChooseAttributes(pfd, &chosen, &found);
}
} // namespace

CGLCanvasWindow::CGLCanvasWindow(wxWindow* pParent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style, const GLPixelFormat& pfd)
    : wxGLCanvas(pParent, AttributesFor(pfd), id, pos, size, style)
{
    ChooseAttributes(pfd, &m_chosen, &m_bChosen);
    // The scene is drawn entirely by OpenGL; GTK need not clear it first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

CGLCanvasWindow::~CGLCanvasWindow()
{
    if (GLGetCurrentWindow() == this)
        GLMakeNoneCurrent();
    while (!m_contexts.empty()) {
        CCanvasContext* pContext = m_contexts.back();
        m_contexts.pop_back();
        pContext->Detach();
    }
}

RECT CGLCanvasWindow::GetClientRc() const
{
    const wxSize sz = GetClientSize();
    RECT rc;
    rc.right = sz.GetWidth();
    rc.bottom = sz.GetHeight();
    return rc;
}

RECT CGLCanvasWindow::GetWindowRc() const
{
    // A child canvas has no frame on GTK: its outer size is the window's
    // size, borders included when it has any.
    const wxPoint pt = GetScreenPosition();
    const wxSize sz = GetSize();
    RECT rc;
    rc.left = pt.x;
    rc.top = pt.y;
    rc.right = pt.x + sz.GetWidth();
    rc.bottom = pt.y + sz.GetHeight();
    return rc;
}

bool CGLCanvasWindow::SetPixelFormat(const GLPixelFormat&)
{
    // GLX fixed the format when the window was made; it holds as long as
    // the canvas got a visual at all.
    return GetXVisualInfo() != nullptr;
}

std::unique_ptr<CGLRenderContext> CGLCanvasWindow::CreateContext()
{
    auto pContext = std::make_unique<CCanvasContext>(this);
    if (!pContext->IsOK())
        return nullptr;
    return pContext;
}

void CGLCanvasWindow::BeginWaitCursor()
{
    wxBeginBusyCursor();
}

void CGLCanvasWindow::EndWaitCursor()
{
    wxEndBusyCursor();
}

void CGLCanvasWindow::PresentFrame()
{
    wxGLCanvas::SwapBuffers();
}
