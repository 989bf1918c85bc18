// Screenshots: the current view rendered once more off-screen, captioned and
// saved as a bitmap file.
#include "scene/ExtOpenGl.h"

#include "data/DirSurveyPointSet.h"
#include "data/NumField.h"
#include "platform/file/ReplaceFile.h"
#include "platform/msgbox/MessageBox.h"
#include "scene/Captions.h"
#include "scene/Screenshot.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

namespace {

// The picture's side(s) for a client rectangle: a square of the smaller
// side, or the whole client area in the fly view.
void PictureSize(const RECT& rcClient, int nViewType, int* pW, int* pH)
{
    // Non-fly views get a square of the smaller side, the same square Render draws into; an 800 by
    // 600 client area gives a 600 by 600 picture. Negative sides are clamped to 0, which
    // CreateOffscreenContext then refuses.
    const int w = std::max(0, rcClient.Width());
    const int h = std::max(0, rcClient.Height());
    if (nViewType == ViewType::Fly) {
        *pW = w;
        *pH = h;
    } else {
        *pW = *pH = std::min(w, h);
    }
}

void Put16(unsigned char* p, std::uint16_t v)
{
    // Writes v low byte first, as the bitmap file header stores its fields; 0x1234 becomes 0x34,
    // 0x12.
    p[0] = static_cast<unsigned char>(v & 0xFF);
    p[1] = static_cast<unsigned char>(v >> 8);
}

void Put32(unsigned char* p, std::uint32_t v)
{
    // Writes the four bytes of v lowest first, so 0x12345678 is stored as 0x78, 0x56, 0x34, 0x12.
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}

bool MakeFolder(const std::string& strFolder)
{
    // An existing folder is fine; a missing parent (or anything else that
    // leaves no folder) is not.
    std::error_code ec;
    std::filesystem::create_directory(strFolder, ec);
    // The result rests on is_directory, not on create_directory, which also reports false when the
    // folder already exists; the error_code overloads keep both calls from throwing.
    return std::filesystem::is_directory(strFolder, ec);
}

// What a screenshot's captions show: survey 0's azimuth and UWI as they
// stand, and its boundary distances.
CaptionSource ScreenshotCaptionSource(CExtOpenGl& gl, CGL_Surveys* pSurvey)
{
    CaptionSource src;
    src.nViewType = gl.m_nViewType;
    src.bHasSurvey = pSurvey != nullptr;
    if (pSurvey) {
        src.bShowHB = true;
        src.dblToNSBoundary = pSurvey->m_dblToNSBoundary;
        src.dblToEWBoundary = pSurvey->m_dblToEWBoundary;
        src.strAzimuth = CNumField::FormatNumber(pSurvey->m_dblVertSectionPlane, 0);
        if (pSurvey->m_pPointSet)
            src.strPointUWI = pSurvey->m_pPointSet->m_strUWI;
    }
    // Both UWI fields carry the point set's UWI, and stay empty when survey 0 has no point set.
    src.strSurveyUWI = src.strPointUWI;
    src.crText = gl.GetColorRef(true);
    src.crBack = gl.GetColorRef(false);
    return src;
}

} // namespace

std::string ScreenshotSuffix(int nViewType)
{
    // WriteScreenshot treats the empty string from the default case as "do not save".
    switch (nViewType) {
    case ViewType::Plan: return "_TOPDOWN.BMP";
    case ViewType::UserDefined: return "_PERSPECTIVE.BMP";
    case ViewType::VerticalSection: return "_VERTICALSECTION.BMP";
    case ViewType::CrossSection: return "_ENDVIEW.BMP";
    case ViewType::Multi: return "_ALLVIEWS.BMP";
    case ViewType::Fly: return "_FLYVIEW.BMP";
    default: return std::string();
    }
}

bool ScreenshotNamePart(const std::string& strUWI, std::string* pName)
{
    // Replacing "/" keeps the UWI to one path component, so "100/06-12" becomes "100_06-12"; pName
    // may be null when only the check is wanted.
    std::string name = strUWI;
    std::replace(name.begin(), name.end(), '/', '_');
    // A NUL would cut the path short where the file system reads it.
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos)
        return false;
    if (pName)
        *pName = name;
    return true;
}

void CExtOpenGl::SaveScreen(CGLWindow* pView)
{
    // The flag must be set before Redraw. With it set, Redraw leaves the off-screen context
    // current instead of the window's, Render draws the perspective scene a second time, and
    // BitmapToDib packs 32-bit rows.
    m_bScreenshot = 1;
    if (!CreateOffscreenContext(pView)) {
        m_bScreenshot = 0;
        return;
    }
    // CreateOffscreenContext has just made the off-screen context current, so this lighting and
    // the Redraw that follows go into that context.
    SetupScreenshotLighting();
    Redraw(m_nViewType);
    DrawCaptions(pView);
    WriteScreenshot(pView, true);
    m_bScreenshot = 0;
}

bool CExtOpenGl::CreateOffscreenContext(CGLWindow* pView)
{
    if (!pView)
        return false;
    int W = 0, H = 0;
    PictureSize(pView->GetClientRc(), m_nViewType, &W, &H);
    // The product is taken in long long so that large sides cannot overflow int; 5000 by 5000 is
    // 25,000,000 pixels, over the limit, and is refused.
    if (W <= 0 || H <= 0 || static_cast<long long>(W) * H > kMaxScreenshotPixels)
        return false;

    m_bmiOffscreen = BITMAPINFO{};
    BITMAPINFOHEADER& bih = m_bmiOffscreen.bmiHeader;
    bih.biSize = sizeof(BITMAPINFOHEADER);
    bih.biWidth = W;
    bih.biHeight = H;   // rows bottom-up
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    bih.biCompression = BI_RGB;
    bih.biSizeImage = static_cast<std::uint32_t>(W) * static_cast<std::uint32_t>(H) * 3u;

    // The off-screen buffer is its own drawable: bitmap and memory DC in one.
    try {
        // A failed allocation leaves no buffer behind, and the window context stays current.
        m_hOffscreenBitmap = std::make_unique<COffscreenGLWindow>(W, H);
    } catch (const std::bad_alloc&) {
        m_hOffscreenBitmap.reset();
        return false;
    }
    m_pOffscreenBits = m_hOffscreenBitmap->GetBits();
    m_hMemDC = m_hOffscreenBitmap.get();
    m_hOldBitmap = nullptr;

    const bool bFormat = SetBitmapPixelFormat(
        m_hMemDC, PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL | PFD_STEREO_DONTCARE);
    if (bFormat)
        m_hOffscreenRC = m_hMemDC->CreateContext();
    if (bFormat && m_hOffscreenRC) {
        // The current window and context are saved so that WriteScreenshot can make the window
        // context current again afterwards.
        m_hSavedDC = GLGetCurrentWindow();
        m_hSavedRC = GLGetCurrentContext();
        // If the off-screen context cannot be made current, the saved one is restored before
        // everything is torn down below.
        if (m_hOffscreenRC->MakeCurrent())
            return true;
        // The window context may have been released on the way.
        if (m_hSavedRC)
            m_hSavedRC->MakeCurrent();
    }

    // Every failure path ends here and leaves the off-screen members null, so WriteScreenshot and
    // the caption drawers find no buffer.
    m_hOffscreenRC.reset();
    m_hOffscreenBitmap.reset();
    m_hMemDC = nullptr;
    m_pOffscreenBits = nullptr;
    m_hSavedDC = nullptr;
    m_hSavedRC = nullptr;
    return false;
}

bool CExtOpenGl::SetBitmapPixelFormat(CGLWindow* hDC, std::uint32_t dwFlags)
{
    if (!hDC)
        return false;
    GLPixelFormat pfd;
    pfd.bDrawToWindow = (dwFlags & PFD_DRAW_TO_WINDOW) != 0;
    pfd.bDrawToBitmap = (dwFlags & PFD_DRAW_TO_BITMAP) != 0;
    pfd.bDoubleBuffer = (dwFlags & PFD_DOUBLEBUFFER) != 0;
    pfd.nColorBits = 24;
    pfd.nRedBits = pfd.nGreenBits = pfd.nBlueBits = 8;
    pfd.nAlphaBits = 0;
    pfd.nAccumBits = 64;
    pfd.nAccumRedBits = pfd.nAccumGreenBits = pfd.nAccumBlueBits = 16;
    pfd.nAccumAlphaBits = 0;
    pfd.nDepthBits = 32;
    pfd.nStencilBits = 8;
    if (hDC->SetPixelFormat(pfd))
        return true;
    // Nothing close offered: the platform's plainest format of this kind.
    pfd.nAccumBits = pfd.nAccumRedBits = pfd.nAccumGreenBits = pfd.nAccumBlueBits = 0;
    pfd.nDepthBits = 16;
    pfd.nStencilBits = 0;
    return hDC->SetPixelFormat(pfd);
}

void CExtOpenGl::SetupScreenshotLighting()
{
    static const GLfloat diffuse[4] = {0.7f, 0.7f, 0.7f, 1.0f};
    static const GLfloat specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    static const GLfloat position[4] = {0.0f, 1.0f, 0.0f, 0.0f};

    glClearColor(m_fBGColor[0], m_fBGColor[1], m_fBGColor[2], 1.0f);
    glShadeModel(GL_SMOOTH);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 100.0f);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_AUTO_NORMAL);
    glEnable(GL_NORMALIZE);
}

void CExtOpenGl::DrawCaptions(CGLWindow* pView)
{
    if (m_nViewType != ViewType::Multi) {
        DrawSingleCaptions(pView);
        return;
    }
    CGL_Surveys* pSurvey = m_arrSurveys.empty() ? nullptr : m_arrSurveys[0].get();
    if (!pView || !pSurvey || !m_hOffscreenBitmap || !CanDrawCaptionText())
        return;
    // The picture is the bottom-left part of the view's client area: client
    // rows move up by the rows the picture lacks.
    const RECT rcClient = pView->GetClientRc();
    // With a client area 600 wide and 700 high, the picture is 600 by 600, so client rows move up
    // by 100.
    const int nShift = std::max(0, rcClient.Height() - m_hOffscreenBitmap->GetHeight());
    CompositeCaptionLayout(LayoutScreenshotCaptions(ScreenshotCaptionSource(*this, pSurvey), rcClient),
                           m_hOffscreenBitmap->GetWidth(), m_hOffscreenBitmap->GetHeight(), nShift);
    glFinish();
}

void CExtOpenGl::DrawSingleCaptions(CGLWindow* pView)
{
    CGL_Surveys* pSurvey = m_arrSurveys.empty() ? nullptr : m_arrSurveys[0].get();
    if (!pView || !pSurvey || !m_hOffscreenBitmap || !CanDrawCaptionText())
        return;
    const RECT rcClient = pView->GetClientRc();
    const int nShift = std::max(0, rcClient.Height() - m_hOffscreenBitmap->GetHeight());
    CompositeCaptionLayout(LayoutScreenshotCaptions(ScreenshotCaptionSource(*this, pSurvey), rcClient),
                           m_hOffscreenBitmap->GetWidth(), m_hOffscreenBitmap->GetHeight(), nShift);
    glFinish();
}

void CExtOpenGl::WriteScreenshot(CGLWindow*, bool bRestore)
{
    // An empty block, from a missing buffer or a failed allocation, skips the saving below, but
    // the context cleanup still runs.
    std::vector<unsigned char> dib = BitmapToDib(m_hOffscreenBitmap.get(), BI_RGB);

    CGL_Surveys* pSurvey = m_arrSurveys.empty() ? nullptr : m_arrSurveys[0].get();
    if (!dib.empty() && pSurvey && pSurvey->m_pPointSet && pSurvey->m_pPointSet->IsOpen()) {
        std::string strName;
        const std::string strSuffix = ScreenshotSuffix(m_nViewType);
        std::string strFolder = m_strAppDir;
        if (!strFolder.empty() && strFolder.back() != '/')
            strFolder += '/';
        // Files go to the application folder, then "Tolvanes/", then a folder named after the
        // well. For example, "app/Tolvanes/100_06-12/100_06-12_TOPDOWN.BMP".
        strFolder += "Tolvanes/";
        if (!strSuffix.empty() && ScreenshotNamePart(pSurvey->m_pPointSet->m_strUWI, &strName) &&
            MakeFolder(strFolder)) {
            strFolder += strName + "/";
            if (MakeFolder(strFolder)) {
                unsigned char header[sizeof(BITMAPFILEHEADER)] = {};
                header[0] = 'B';
                header[1] = 'M';
                // The file size field counts the file header plus the whole packed block.
                Put32(header + 2, static_cast<std::uint32_t>(sizeof(header) + dib.size()));
                Put16(header + 6, 0);
                Put16(header + 8, 0);
                // The pixel offset skips the file header, the info header and the one-entry colour
                // table that BitmapToDib adds for 32-bit rows.
                Put32(header + 10, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) +
                                       sizeof(RGBQUAD));
                // The earlier picture of this view stays whole until the new
                // one is completely written.
                const std::string strPath = strFolder + strName + strSuffix;
                int nError = 0;
                if (!ReplaceFile(strPath,
                                 {std::string_view(reinterpret_cast<const char*>(header),
                                                   sizeof(header)),
                                  std::string_view(reinterpret_cast<const char*>(dib.data()),
                                                   dib.size())},
                                 &nError)) {
                    // nError is the error number ReplaceFile reports, and strerror turns it into
                    // text for the message.
                    const std::string strText = "The screenshot was not saved: " + strPath +
                                                " could not be written (" +
                                                std::strerror(nError) + ").";
                    MessageBoxA(nullptr, strText.c_str(), "Save Screen", MB_ICONEXCLAMATION);
                }
            }
        }
    }

    // The off-screen context goes with its buffer, restored or not.
    if (m_hOffscreenRC && GLGetCurrentContext() == m_hOffscreenRC.get())
        GLMakeNoneCurrent();
    m_primitives.ForgetContext(m_hOffscreenRC.get());
    m_hOffscreenRC.reset();
    // SaveScreen passes true, so the window context saved by CreateOffscreenContext becomes
    // current again.
    if (bRestore && m_hSavedRC)
        m_hSavedRC->MakeCurrent();

    // After this, every off-screen member is null, ready for the next CreateOffscreenContext.
    m_hOffscreenBitmap.reset();
    m_hMemDC = nullptr;
    m_hOldBitmap = nullptr;
    m_pOffscreenBits = nullptr;
    m_hSavedDC = nullptr;
    m_hSavedRC = nullptr;
}

std::vector<unsigned char> CExtOpenGl::BitmapToDib(COffscreenGLWindow* hBitmap,
                                                   std::uint32_t dwCompression)
{
    // Only uncompressed pixels can be packed from the buffer.
    if (!hBitmap || dwCompression == BI_BITFIELDS || dwCompression != BI_RGB)
        return {};

    const int W = hBitmap->GetWidth();
    const int H = hBitmap->GetHeight();
    // With the screenshot flag set, rows are 32 bits with a one-entry colour table; otherwise they
    // are 24 bits with no table.
    const int nBits = m_bScreenshot ? 32 : 24;
    const size_t nTable = nBits == 32 ? sizeof(RGBQUAD) : 0;
    // Each row is padded to a multiple of 4 bytes. At 24 bits, W = 101 gives 2424 bits, rounded up
    // to 2432, which is 304 bytes for 303 bytes of pixels. At 32 bits, rows are never padded.
    const size_t nStride = ((static_cast<size_t>(W) * nBits + 31) & ~static_cast<size_t>(31)) / 8;
    const size_t nImage = nStride * static_cast<size_t>(H);

    BITMAPINFOHEADER bih;
    bih.biSize = sizeof(BITMAPINFOHEADER);
    bih.biWidth = W;
    bih.biHeight = H;
    bih.biPlanes = 1;
    bih.biBitCount = static_cast<std::uint16_t>(nBits);
    bih.biCompression = dwCompression;
    bih.biSizeImage = static_cast<std::uint32_t>(nImage);

    std::vector<unsigned char> block;
    try {
        // The block is zero-filled, so the colour table and the row padding stay zero.
        block.assign(sizeof(BITMAPINFOHEADER) + nTable + nImage, 0);
    } catch (const std::bad_alloc&) {
        return {};
    }
    std::memcpy(block.data(), &bih, sizeof(bih));

    // Both the buffer and the block run bottom-up; a bitmap's fourth byte is
    // unused where the buffer keeps OpenGL's alpha.
    const unsigned char* src = hBitmap->GetBits();
    unsigned char* dst = block.data() + sizeof(BITMAPINFOHEADER) + nTable;
    for (int y = 0; y < H; ++y) {
        // Source rows are W pixels of 4 bytes with no padding, so the source row y starts at y * W
        // * 4.
        const unsigned char* s = src + static_cast<size_t>(y) * W * 4;
        unsigned char* d = dst + static_cast<size_t>(y) * nStride;
        // The first three bytes of each source pixel are copied in order, and the fourth source
        // byte is dropped.
        for (int x = 0; x < W; ++x, s += 4) {
            *d++ = s[0];
            *d++ = s[1];
            *d++ = s[2];
            if (nBits == 32)
                *d++ = 0;
        }
    }
    return block;
}
