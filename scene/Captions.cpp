// Caption layouts of the view overlay and the screenshot, and their drawing
// on a DC or into an OpenGL frame.
#include "scene/Captions.h"

#include "data/NumField.h"

#include <GL/gl.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <algorithm>
#include <map>

namespace {

// Turns a position and size into edges, with right and bottom one past the last pixel. For
// example, (10, 20, 75, 15) gives left 10, top 20, right 85 and bottom 35.
RECT MakeRect(int x, int y, int w, int h)
{
    RECT rc;
    rc.left = x;
    rc.top = y;
    rc.right = x + w;
    rc.bottom = y + h;
    return rc;
}

// Appends one text to the layout. Both drawing paths go through texts in this order, so where
// boxes overlap, a later text's box covers an earlier one.
void AddText(CaptionLayout& layout, const std::string& strText, int x, int y, int w, int h,
             bool bFit)
{
    CaptionText t;
    t.strText = strText;
    t.rc = MakeRect(x, y, w, h);
    t.bFitText = bFit;
    layout.texts.push_back(std::move(t));
}

// Kept as UTF-8 bytes, like every CaptionText string, so wxString::FromUTF8 reads the pair as a
// single character when the title is drawn.
const char* const kDegree = "\xC2\xB0";

// For example, an azimuth shown as "45" gives "Vertical Section 45" followed by kDegree. The
// azimuth is used exactly as the caller formatted it.
std::string VerticalSectionTitle(const std::string& strAzimuth)
{
    return "Vertical Section " + strAzimuth + kDegree;
}

// Boundary distances are formatted with two decimals through CNumField::FormatNumber.
std::string Distance(double dValue)
{
    return CNumField::FormatNumber(dValue, 2);
}

// Takes only the red, green and blue channels of the COLORREF; nothing beyond those three bytes
// reaches the toolkit colour.
wxColour ToColour(COLORREF c)
{
    return wxColour(static_cast<unsigned char>(GetRValue(c)),
                    static_cast<unsigned char>(GetGValue(c)),
                    static_cast<unsigned char>(GetBValue(c)));
}

// One text rendered on its background box, top row first, RGB.
struct TextPixels {
    RECT rc;   // the box, client coordinates
    // w * h * 3 bytes, one byte per channel, rows stored top row first and left to right, exactly
    // as wxImage holds them.
    std::vector<unsigned char> rgb;
};

// Draws one text into an off-screen bitmap on its background colour and reads the pixels back, for
// CompositeCaptionLayout to copy into the GL frame. The box is sized the same way
// DrawCaptionLayout sizes it, so a page and a GL frame cut texts identically. It returns false,
// leaving pOut untouched, for an empty text, for a box with no area, or when the bitmap cannot be
// turned into an image.
bool RenderText(const CaptionLayout& layout, const CaptionText& text, const wxFont& font,
                TextPixels* pOut)
{
    if (text.strText.empty())
        return false;
    const wxString str = wxString::FromUTF8(text.strText.c_str());
    wxMemoryDC dc;
    dc.SetFont(font);
    wxCoord tw = 0, th = 0;
    dc.GetTextExtent(str, &tw, &th);
    // Example: text measuring 90 px in a 75 px rectangle. With bFitText, the rectangle grows to 90
    // and all 90 px are kept; without it, w becomes 75 and the text is cut off. A rectangle of
    // width 0 without bFitText gives w = 0, so the text is dropped.
    const RECT rc = FittedCaptionRect(text, tw);
    const int w = std::min<int>(tw, rc.Width());
    const int h = std::min<int>(th, rc.Height());
    if (w <= 0 || h <= 0)
        return false;

    // A 24-bit bitmap, so the image read back has the three bytes per pixel that TextPixels::rgb
    // and the GL_RGB upload expect.
    wxBitmap box(w, h, 24);
    dc.SelectObject(box);
    dc.SetBackground(wxBrush(ToColour(layout.crBack)));
    dc.Clear();
    // Transparent background mode, so DrawText lays only the glyphs over the colour Clear filled
    // in and adds no second box of its own.
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(ToColour(layout.crText));
    dc.DrawText(str, 0, 0);
    // Frees the bitmap from the memory DC before its pixels are read through ConvertToImage.
    dc.SelectObject(wxNullBitmap);

    const wxImage image = box.ConvertToImage();
    if (!image.IsOk())
        return false;
    pOut->rc = MakeRect(rc.left, rc.top, w, h);
    // Copies exactly w * h RGB triples. The bitmap was created at w by h, so the image data holds
    // that many bytes.
    pOut->rgb.assign(image.GetData(), image.GetData() + static_cast<size_t>(w) * h * 3);
    return true;
}

} // namespace

// Example: a client area 400 wide and 300 high keeps its left 300 by 300. One 300 wide and 400
// high gets top = 400 - 300 = 100, which keeps the bottom 300 by 300. A square client area comes
// back unchanged.
RECT CaptionFrameSquare(const RECT& rcClient)
{
    RECT r = rcClient;
    if (r.Height() > r.Width())
        r.top = r.bottom - r.Width();
    else
        r.right = r.left + r.Height();
    return r;
}

// Only ever widens the rectangle, toward the right and never left of text.rc.left. It never
// narrows it, and height is not touched.
RECT FittedCaptionRect(const CaptionText& text, int nTextWidth)
{
    RECT rc = text.rc;
    if (text.bFitText && nTextWidth > rc.Width())
        rc.right = rc.left + nTextWidth;
    return rc;
}

// Every view type from Plan to CrossSection is laid out as a single view; any type in that range
// besides the three named ones is titled Cross Section. Only the multi view, and only when
// connected, gets the four-quadrant layout. Every other type returns a layout with no frame and no
// texts.
CaptionLayout LayoutOverlayCaptions(const CaptionSource& src, const RECT& rcClient)
{
    CaptionLayout layout;
    layout.crText = src.crText;
    layout.crBack = src.crBack;
    // Distances are shown only when the hard boundary is on and at least one of them is not the -1
    // sentinel.
    const bool bDistances =
        src.bShowHB && (src.dblToNSBoundary != -1.0 || src.dblToEWBoundary != -1.0);

    if (src.nViewType >= ViewType::Plan && src.nViewType <= ViewType::CrossSection) {
        // Without a survey, a single view gets no frame either, so the overlay is empty.
        if (!src.bHasSurvey)
            return layout;
        std::string strTitle;
        switch (src.nViewType) {
        case ViewType::Plan: strTitle = "Plan View"; break;
        case ViewType::UserDefined: strTitle = "User Defined"; break;
        case ViewType::VerticalSection: strTitle = VerticalSectionTitle(src.strAzimuth); break;
        default: strTitle = "Cross Section"; break;
        }
        const RECT f = CaptionFrameSquare(rcClient);
        layout.bFrame = true;
        layout.rcFrame = f;
        layout.nFontHeight = kSingleCaptionFontHeight;
        // The UWI starts at the horizontal middle of the square, while the title sits at its left
        // edge; both are fitted, so a long title can run under the UWI. Example: a square from 0
        // to 300 puts the UWI at x = 150.
        AddText(layout, "UWI: " + src.strSurveyUWI, f.left + (f.right - f.left) / 2, f.top, 75,
                15, true);
        AddText(layout, strTitle, f.left, f.top, 75, 15, true);
        // N/S goes 25 px below the top, leaving a gap under the 15 px title. E/W goes 40 px below
        // the top when N/S is shown, and moves up to 15 px, right under the title, when it is not.
        if (src.nViewType == ViewType::Plan && bDistances) {
            int y = f.top + 15;   // the bottom of the title
            if (src.dblToNSBoundary != -1.0) {
                AddText(layout, "To N+/S- Bnd.: " + Distance(src.dblToNSBoundary), f.left,
                        f.top + 25, 75, 15, true);
                y = f.top + 40;
            }
            if (src.dblToEWBoundary != -1.0)
                AddText(layout, "To E+/W- Bnd.: " + Distance(src.dblToEWBoundary), f.left, y, 75,
                        15, true);
        }
        return layout;
    }
    // The fly view, and a multi view without a connection, get nothing at all.
    if (src.nViewType != ViewType::Multi || !src.bConnected)
        return layout;

    RECT f = CaptionFrameSquare(rcClient);
    // The frame reaches 5 px past the square. The quadrant midlines are then taken from the wider
    // frame with integer halves: for a frame from 0 to 305, M = 305 - 152 = 153.
    f.right += 5;
    const int M = f.right - (f.right - f.left) / 2;
    const int Y = f.bottom - (f.bottom - f.top) / 2;
    layout.bFrame = true;
    layout.rcFrame = f;
    // The multi view uses a fixed 15 px line height, not kSingleCaptionFontHeight.
    layout.nFontHeight = 15;
    // "Plan View" and the frame are added before the survey check, so a connected multi view
    // without a survey still shows both.
    AddText(layout, "Plan View", f.left + 5, f.top + 5, 75, 15, false);
    if (!src.bHasSurvey)
        return layout;
    if (bDistances) {
        int y = f.top + 20;   // the bottom of "Plan View"
        if (src.dblToNSBoundary != -1.0) {
            // A width of 0 with fitting makes each distance box exactly as wide as its text.
            AddText(layout, "To N/S Bnd.: " + Distance(src.dblToNSBoundary), f.left + 5,
                    f.top + 30, 0, 15, true);
            y = f.top + 45;
        }
        if (src.dblToEWBoundary != -1.0)
            AddText(layout, "To E/W Bnd.: " + Distance(src.dblToEWBoundary), f.left + 5, y, 0,
                    15, true);
    }
    // The remaining quadrant titles are not fitted, so any text past 150 px is cut off.
    AddText(layout, "User Defined", M + 5, f.top + 5, 150, 15, false);
    AddText(layout, VerticalSectionTitle(src.strAzimuth), f.left + 5, Y, 150, 15, false);
    AddText(layout, "Cross Section ", M + 5, Y, 150, 15, false);
    // The point set's UWI starts one sixth of the way across, 1 px below the top edge. For a 305
    // px frame that is x = 50.
    AddText(layout, "UWI: " + src.strPointUWI, f.left + (f.right - f.left) / 6, f.top + 1, 200,
            15, false);
    return layout;
}

// Screenshot layouts never set bFrame, so they draw texts only. Unlike the overlay, the distances
// here do not depend on bShowHB, and every text is fitted to its width.
CaptionLayout LayoutScreenshotCaptions(const CaptionSource& src, const RECT& rcClient)
{
    CaptionLayout layout;
    layout.crText = src.crText;
    layout.crBack = src.crBack;
    if (!src.bHasSurvey)
        return layout;
    // Texts are not cut off: each box is as wide as its text.
    if (src.nViewType == ViewType::Multi) {
        RECT r = CaptionFrameSquare(rcClient);
        r.right += 5;
        const int midX = r.right - (r.right - r.left) / 2;
        const int midY = r.bottom - (r.bottom - r.top) / 2;
        // The positions use a 10 px line height. N/S and E/W sit at fixed offsets of 25 and 35 px,
        // whether or not the other one appears.
        layout.nFontHeight = 10;
        AddText(layout, "Plan View", r.left + 5, r.top + 5, 0, 10, true);
        AddText(layout, "User Defined", midX + 5, r.top + 5, 0, 10, true);
        AddText(layout, VerticalSectionTitle(src.strAzimuth), r.left + 5, midY, 0, 10, true);
        AddText(layout, "Cross Section", midX + 5, midY, 0, 10, true);
        if (src.dblToNSBoundary != -1.0)
            AddText(layout, "To N+/S- Bnd.: " + Distance(src.dblToNSBoundary), r.left + 5,
                    r.top + 25, 0, 10, true);
        if (src.dblToEWBoundary != -1.0)
            AddText(layout, "To E+/W- Bnd.: " + Distance(src.dblToEWBoundary), r.left + 5,
                    r.top + 35, 0, 10, true);
        // The point set's UWI starts a quarter of the way across the frame, on the same row as the
        // top quadrant titles.
        AddText(layout, "UWI: " + src.strPointUWI, r.left + (r.right - r.left) / 4, r.top + 5, 0,
                10, true);
        return layout;
    }

    std::string strTitle;
    switch (src.nViewType) {
    case ViewType::Plan: strTitle = "Plan View"; break;
    case ViewType::UserDefined: strTitle = "User Defined"; break;
    case ViewType::VerticalSection: strTitle = VerticalSectionTitle(src.strAzimuth); break;
    case ViewType::CrossSection: strTitle = "Cross Section"; break;
    // The fly view keeps an empty title. AddText still stores it, and both drawing paths skip
    // empty texts.
    default: break;   // the fly view has no title
    }
    const RECT r = CaptionFrameSquare(rcClient);
    // Single views use a 20 px line height. The distances sit at offsets of 40 and 60 px, and only
    // the plan view shows them.
    layout.nFontHeight = 20;
    AddText(layout, "UWI: " + src.strPointUWI, r.left + (r.right - r.left) / 2, r.top, 0, 20,
            true);
    AddText(layout, strTitle, r.left, r.top, 0, 20, true);
    if (src.nViewType == ViewType::Plan) {
        if (src.dblToNSBoundary != -1.0)
            AddText(layout, "To N+/S- Bnd.: " + Distance(src.dblToNSBoundary), r.left, r.top + 40,
                    0, 20, true);
        if (src.dblToEWBoundary != -1.0)
            AddText(layout, "To E+/W- Bnd.: " + Distance(src.dblToEWBoundary), r.left, r.top + 60,
                    0, 20, true);
    }
    return layout;
}

// False when there is no application object, or when the application runs without a GUI. Text
// measuring and drawing are skipped in that case, but frames are still drawn.
bool CanDrawCaptionText()
{
    return wxTheApp && wxTheApp->IsGUI();
}

wxFont CaptionFont(int nHeight)
{
    // Windows sizes a font by its cell height; the toolkit by its em size.
    // The largest em size whose lines fit the height is taken.
    static std::map<int, wxFont> cache;
    // Heights below 1 are clamped to 1, so the search loop always runs at least once and the cache
    // never holds a size of zero or less.
    if (nHeight < 1)
        nHeight = 1;
    auto it = cache.find(nHeight);
    if (it != cache.end())
        return it->second;

    wxFont font;
    wxMemoryDC dc;
    // Steps the requested em size down by one pixel at a time and stops at the first font whose
    // character height fits nHeight. If none fits, the 1 px font tried last is kept. The result is
    // cached per requested height for the life of the program.
    for (int px = nHeight; px >= 1; --px) {
        font = wxFont(wxFontInfo(wxSize(0, px)).Family(wxFONTFAMILY_SWISS).FaceName("DejaVu Sans").Bold());
        dc.SetFont(font);
        if (dc.GetCharHeight() <= nHeight)
            break;
    }
    cache[nHeight] = font;
    return font;
}

// Draws the frame as four filled rectangles, each one pixel thick, with a transparent pen, so the
// outline lies just inside rcFrame. Each text is then drawn on its background box. The pen, brush,
// font, background mode and text colour found on the DC are put back afterwards.
void DrawCaptionLayout(wxDC& dc, const CaptionLayout& layout)
{
    if (layout.Empty())
        return;
    const wxColour text = ToColour(layout.crText);
    const wxColour back = ToColour(layout.crBack);
    const wxPen oldPen = dc.GetPen();
    const wxBrush oldBrush = dc.GetBrush();
    const wxFont oldFont = dc.GetFont();
    const int oldMode = dc.GetBackgroundMode();
    const wxColour oldFore = dc.GetTextForeground();

    dc.SetPen(*wxTRANSPARENT_PEN);
    if (layout.bFrame) {
        const RECT& f = layout.rcFrame;
        dc.SetBrush(wxBrush(text));
        dc.DrawRectangle(f.left, f.top, f.Width(), 1);
        dc.DrawRectangle(f.left, f.bottom - 1, f.Width(), 1);
        dc.DrawRectangle(f.left, f.top, 1, f.Height());
        dc.DrawRectangle(f.right - 1, f.top, 1, f.Height());
    }

    if (CanDrawCaptionText()) {
        dc.SetFont(CaptionFont(layout.nFontHeight));
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.SetTextForeground(text);
        for (const CaptionText& t : layout.texts) {
            if (t.strText.empty())
                continue;
            const wxString str = wxString::FromUTF8(t.strText.c_str());
            wxCoord tw = 0, th = 0;
            dc.GetTextExtent(str, &tw, &th);
            const RECT rc = FittedCaptionRect(t, tw);
            const int w = std::min<int>(tw, rc.Width());
            const int h = std::min<int>(th, rc.Height());
            if (w <= 0 || h <= 0)
                continue;
            // The box is only as large as the text after fitting and cutting, and clipping the
            // text to the same box keeps glyphs from spilling past the rectangle's edges.
            dc.SetBrush(wxBrush(back));
            dc.DrawRectangle(rc.left, rc.top, w, h);
            dc.SetClippingRegion(rc.left, rc.top, w, h);
            dc.DrawText(str, rc.left, rc.top);
            dc.DestroyClippingRegion();
        }
    }

    dc.SetTextForeground(oldFore);
    dc.SetBackgroundMode(oldMode);
    // The DC's earlier font is restored only when it was valid, so a DC that had no font is not
    // handed an invalid one.
    if (oldFont.IsOk())
        dc.SetFont(oldFont);
    dc.SetBrush(oldBrush);
    dc.SetPen(oldPen);
}

// Returns without touching GL for an empty layout or a drawable with no area. Otherwise it saves
// all attributes, the pixel-store state and both matrices, and sets up an orthographic projection
// one unit per pixel with y pointing up.
void CompositeCaptionLayout(const CaptionLayout& layout, int nWidth, int nHeight, int nTopShift)
{
    if (layout.Empty() || nWidth <= 0 || nHeight <= 0)
        return;

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, nWidth, 0.0, nHeight, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glViewport(0, 0, nWidth, nHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_FOG);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Byte alignment, because a row of cw RGB pixels is 3 * cw bytes and need not be a multiple of
    // 4. A 5 px wide box, for instance, has 15-byte rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelZoom(1.0f, 1.0f);

    // Client row y (from the top) is the drawable's row y - nTopShift; GL
    // counts rows from the bottom.
    auto glRow = [&](int y) { return nHeight - (y - nTopShift); };

    if (layout.bFrame) {
        const RECT& f = layout.rcFrame;
        glColor3ub(static_cast<GLubyte>(GetRValue(layout.crText)),
                   static_cast<GLubyte>(GetGValue(layout.crText)),
                   static_cast<GLubyte>(GetBValue(layout.crText)));
        // Each glRecti covers one pixel row or column. The top edge spans GL y from glRow(top + 1)
        // to glRow(top), which is client row f.top only.
        glRecti(f.left, glRow(f.top + 1), f.right, glRow(f.top));
        glRecti(f.left, glRow(f.bottom), f.right, glRow(f.bottom - 1));
        glRecti(f.left, glRow(f.bottom), f.left + 1, glRow(f.top));
        glRecti(f.right - 1, glRow(f.bottom), f.right, glRow(f.top));
    }

    if (CanDrawCaptionText()) {
        const wxFont font = CaptionFont(layout.nFontHeight);
        std::vector<unsigned char> rows;
        for (const CaptionText& t : layout.texts) {
            TextPixels px;
            if (!RenderText(layout, t, font, &px))
                continue;
            const int w = px.rc.Width();
            // The part of the box inside the drawable, in drawable rows.
            const int x0 = std::max(0, px.rc.left);
            const int x1 = std::min(nWidth, px.rc.right);
            const int y0 = std::max(0, px.rc.top - nTopShift);
            const int y1 = std::min(nHeight, px.rc.bottom - nTopShift);
            if (x0 >= x1 || y0 >= y1)
                continue;
            const int cw = x1 - x0;
            const int ch = y1 - y0;
            rows.resize(static_cast<size_t>(cw) * ch * 3);
            for (int r = 0; r < ch; ++r) {
                // Bottom row first.
                const int srcRow = (y1 - 1 - r) - (px.rc.top - nTopShift);
                const unsigned char* s =
                    px.rgb.data() + (static_cast<size_t>(srcRow) * w + (x0 - px.rc.left)) * 3;
                std::copy(s, s + static_cast<size_t>(cw) * 3,
                          rows.data() + static_cast<size_t>(r) * cw * 3);
            }
            // The raster position is the clipped box's bottom-left corner in GL coordinates,
            // nHeight - y1.
            glRasterPos2i(x0, nHeight - y1);
            glDrawPixels(cw, ch, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
        }
    }

    // Matrices and attributes are popped in the reverse order they were pushed, which leaves GL
    // state as it was found.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
    // Flushes after the state is restored, so the composited pixels are sent on before the frame
    // is swapped or read back.
    glFlush();
}
