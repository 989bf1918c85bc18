// Screenshots: the current view rendered once more off-screen, captioned and
// saved as a bitmap file.
#include "scene/ExtOpenGl.h"

#include "data/DirSurveyPointSet.h"
#include "data/NumField.h"
#include "scene/Screenshot.h"

#include <GL/gl.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

namespace {

// The picture's side(s) for a client rectangle: a square of the smaller
// side, or the whole client area in the fly view.
void PictureSize(const RECT& rcClient, int nViewType, int* pW, int* pH)
{
    const int w = std::max(0, rcClient.Width());
    const int h = std::max(0, rcClient.Height());
    if (nViewType == 6) {
        *pW = w;
        *pH = h;
    } else {
        *pW = *pH = std::min(w, h);
    }
}

// The client rectangle cut to a square at its bottom-left.
RECT BottomLeftSquare(const RECT& rcClient)
{
    RECT r = rcClient;
    if (r.Height() > r.Width())
        r.top = r.bottom - r.Width();
    else
        r.right = r.left + r.Height();
    return r;
}

void Put16(unsigned char* p, std::uint16_t v)
{
    p[0] = static_cast<unsigned char>(v & 0xFF);
    p[1] = static_cast<unsigned char>(v >> 8);
}

void Put32(unsigned char* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}

bool MakeFolder(const std::string& strFolder)
{
    // An existing folder is fine; a missing parent (or anything else that
    // leaves no folder) is not.
    std::error_code ec;
    std::filesystem::create_directory(strFolder, ec);
    return std::filesystem::is_directory(strFolder, ec);
}

// Writes captions into the off-screen picture the way text drawn on a
// memory DC with an opaque background would land in it. The picture is the
// bottom-left part of the view's client area, so client coordinates move up
// by the rows the picture lacks.
class CCaptionWriter {
public:
    CCaptionWriter(COffscreenGLWindow& bitmap, const RECT& rcClient, int nHeight, int nWidth,
                   COLORREF text, COLORREF background)
        : m_bitmap(bitmap),
          m_nShift(std::max(0, rcClient.Height() - bitmap.GetHeight())),
          m_font(wxSize(nWidth, nHeight), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                 wxFONTWEIGHT_BOLD, false, "Arial"),
          m_text(GetRValue(text), GetGValue(text), GetBValue(text)),
          m_background(GetRValue(background), GetGValue(background), GetBValue(background))
    {
    }

    // The text with its top-left corner at x, y of the client area.
    void TextOut(int x, int y, const std::string& strText)
    {
        if (strText.empty())
            return;
        const wxString text = wxString::FromUTF8(strText.c_str());
        wxMemoryDC dc;
        dc.SetFont(m_font);
        wxCoord tw = 0, th = 0;
        dc.GetTextExtent(text, &tw, &th);
        if (tw <= 0 || th <= 0)
            return;
        wxBitmap box(tw, th, 24);
        dc.SelectObject(box);
        dc.SetBackground(wxBrush(m_background));
        dc.Clear();
        dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
        dc.SetTextBackground(m_background);
        dc.SetTextForeground(m_text);
        dc.DrawText(text, 0, 0);
        dc.SelectObject(wxNullBitmap);

        const wxImage image = box.ConvertToImage();
        const unsigned char* src = image.GetData();
        const int W = m_bitmap.GetWidth();
        const int H = m_bitmap.GetHeight();
        unsigned char* bits = m_bitmap.GetBits();
        for (int ry = 0; ry < th; ++ry) {
            const int by = y - m_nShift + ry;   // from the top
            if (by < 0 || by >= H)
                continue;
            unsigned char* row = bits + static_cast<size_t>(H - 1 - by) * W * 4;
            for (int rx = 0; rx < tw; ++rx) {
                const int bx = x + rx;
                if (bx < 0 || bx >= W)
                    continue;
                const unsigned char* s = src + (static_cast<size_t>(ry) * tw + rx) * 3;
                unsigned char* d = row + static_cast<size_t>(bx) * 4;
                d[0] = s[2];
                d[1] = s[1];
                d[2] = s[0];
            }
        }
    }

private:
    COffscreenGLWindow& m_bitmap;
    int m_nShift;
    wxFont m_font;
    wxColour m_text;
    wxColour m_background;
};

// Text needs the toolkit's drawing, which needs a running GUI.
bool CanDrawCaptions()
{
    return wxTheApp && wxTheApp->IsGUI();
}

const char* const kDegree = "\xC2\xB0";

} // namespace

std::string ScreenshotSuffix(int nViewType)
{
    switch (nViewType) {
    case 1: return "_TOPDOWN.BMP";
    case 2: return "_PERSPECTIVE.BMP";
    case 3: return "_VERTICALSECTION.BMP";
    case 4: return "_ENDVIEW.BMP";
    case 5: return "_ALLVIEWS.BMP";
    case 6: return "_FLYVIEW.BMP";
    default: return std::string();
    }
}

bool ScreenshotNamePart(const std::string& strUWI, std::string* pName)
{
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
    m_bScreenshot = 1;
    if (!CreateOffscreenContext(pView)) {
        m_bScreenshot = 0;
        return;
    }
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
        m_hSavedDC = GLGetCurrentWindow();
        m_hSavedRC = GLGetCurrentContext();
        if (m_hOffscreenRC->MakeCurrent())
            return true;
        // The window context may have been released on the way.
        if (m_hSavedRC)
            m_hSavedRC->MakeCurrent();
    }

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
    if (m_nViewType != 5) {
        DrawSingleCaptions(pView);
        return;
    }
    CGL_Surveys* pSurvey = m_arrSurveys.empty() ? nullptr : m_arrSurveys[0].get();
    if (!pView || !pSurvey || !m_hOffscreenBitmap || !CanDrawCaptions())
        return;

    const RECT rcClient = pView->GetClientRc();
    RECT r = BottomLeftSquare(rcClient);
    r.right += 5;

    CCaptionWriter out(*m_hOffscreenBitmap, rcClient, 10, 5, GetColorRef(true), GetColorRef(false));
    const int midX = r.right - (r.right - r.left) / 2;
    const int midY = r.bottom - (r.bottom - r.top) / 2;
    out.TextOut(r.left + 5, r.top + 5, "Plan View");
    out.TextOut(midX + 5, r.top + 5, "User Defined");
    out.TextOut(r.left + 5, midY,
                "Vertical Section " + CNumField::FormatNumber(pSurvey->m_dblVertSectionPlane, 0) +
                    kDegree);
    out.TextOut(midX + 5, midY, "Cross Section");
    if (pSurvey->m_dblToNSBoundary != -1.0)
        out.TextOut(r.left + 5, r.top + 25,
                    "To N+/S- Bnd.: " + CNumField::FormatNumber(pSurvey->m_dblToNSBoundary, 2));
    if (pSurvey->m_dblToEWBoundary != -1.0)
        out.TextOut(r.left + 5, r.top + 35,
                    "To E+/W- Bnd.: " + CNumField::FormatNumber(pSurvey->m_dblToEWBoundary, 2));
    const std::string strUWI = pSurvey->m_pPointSet ? pSurvey->m_pPointSet->m_strUWI : std::string();
    out.TextOut(r.left + (r.right - r.left) / 4, r.top + 5, "UWI: " + strUWI);
}

void CExtOpenGl::DrawSingleCaptions(CGLWindow* pView)
{
    CGL_Surveys* pSurvey = m_arrSurveys.empty() ? nullptr : m_arrSurveys[0].get();
    if (!pView || !pSurvey || !m_hOffscreenBitmap || !CanDrawCaptions())
        return;

    std::string strTitle;
    switch (m_nViewType) {
    case 1: strTitle = "Plan View"; break;
    case 2: strTitle = "User Defined"; break;
    case 3:
        strTitle = "Vertical Section " +
                   CNumField::FormatNumber(pSurvey->m_dblVertSectionPlane, 0) + kDegree;
        break;
    case 4: strTitle = "Cross Section"; break;
    default: break;   // the fly view has no title
    }

    const RECT rcClient = pView->GetClientRc();
    const RECT r = BottomLeftSquare(rcClient);
    CCaptionWriter out(*m_hOffscreenBitmap, rcClient, 20, 10, GetColorRef(true), GetColorRef(false));
    const std::string strUWI = pSurvey->m_pPointSet ? pSurvey->m_pPointSet->m_strUWI : std::string();
    out.TextOut(r.left + (r.right - r.left) / 2, r.top, "UWI: " + strUWI);
    out.TextOut(r.left, r.top, strTitle);
    if (m_nViewType == 1) {
        if (pSurvey->m_dblToNSBoundary != -1.0)
            out.TextOut(r.left, r.top + 40,
                        "To N+/S- Bnd.: " + CNumField::FormatNumber(pSurvey->m_dblToNSBoundary, 2));
        if (pSurvey->m_dblToEWBoundary != -1.0)
            out.TextOut(r.left, r.top + 60,
                        "To E+/W- Bnd.: " + CNumField::FormatNumber(pSurvey->m_dblToEWBoundary, 2));
    }
}

void CExtOpenGl::WriteScreenshot(CGLWindow*, bool bRestore)
{
    std::vector<unsigned char> dib = BitmapToDib(m_hOffscreenBitmap.get(), BI_RGB);

    CGL_Surveys* pSurvey = m_arrSurveys.empty() ? nullptr : m_arrSurveys[0].get();
    if (!dib.empty() && pSurvey && pSurvey->m_pPointSet && pSurvey->m_pPointSet->IsOpen()) {
        std::string strName;
        const std::string strSuffix = ScreenshotSuffix(m_nViewType);
        std::string strFolder = m_strAppDir;
        if (!strFolder.empty() && strFolder.back() != '/')
            strFolder += '/';
        strFolder += "Tolvanes/";
        if (!strSuffix.empty() && ScreenshotNamePart(pSurvey->m_pPointSet->m_strUWI, &strName) &&
            MakeFolder(strFolder)) {
            strFolder += strName + "/";
            if (MakeFolder(strFolder)) {
                std::ofstream file(strFolder + strName + strSuffix,
                                   std::ios::binary | std::ios::trunc);
                if (file) {
                    unsigned char header[sizeof(BITMAPFILEHEADER)] = {};
                    header[0] = 'B';
                    header[1] = 'M';
                    Put32(header + 2, static_cast<std::uint32_t>(sizeof(header) + dib.size()));
                    Put16(header + 6, 0);
                    Put16(header + 8, 0);
                    Put32(header + 10, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) +
                                           sizeof(RGBQUAD));
                    file.write(reinterpret_cast<const char*>(header), sizeof(header));
                    file.write(reinterpret_cast<const char*>(dib.data()),
                               static_cast<std::streamsize>(dib.size()));
                }
            }
        }
    }

    // The off-screen context goes with its buffer, restored or not.
    if (m_hOffscreenRC && GLGetCurrentContext() == m_hOffscreenRC.get())
        GLMakeNoneCurrent();
    m_hOffscreenRC.reset();
    if (bRestore && m_hSavedRC)
        m_hSavedRC->MakeCurrent();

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
    const int nBits = m_bScreenshot ? 32 : 24;
    const size_t nTable = nBits == 32 ? sizeof(RGBQUAD) : 0;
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
        const unsigned char* s = src + static_cast<size_t>(y) * W * 4;
        unsigned char* d = dst + static_cast<size_t>(y) * nStride;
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
