// Captions written over the rendered scene: the view's overlay (in the
// window and on the printed page) and a screenshot's captions. Each is laid
// out once here from what it shows; the layout is then drawn on a toolkit DC
// (a page) or composited into the current OpenGL frame (the window's back
// buffer before the swap, a screenshot's off-screen buffer).
#pragma once

#include "platform/WinTypes.h"
#include "scene/ViewModes.h"

#include <string>
#include <vector>

class wxDC;
class wxFont;

// One line of text. It is drawn at the rectangle's top-left corner on a box
// of the background colour as large as the text, and cut off at the
// rectangle's edges.
struct CaptionText {
    std::string strText;   // UTF-8
    RECT rc;
    bool bFitText = false;   // the rectangle grows to the text's width
};

struct CaptionLayout {
    bool bFrame = false;   // rcFrame is outlined, one pixel wide, in crText
    RECT rcFrame;
    int nFontHeight = 0;   // line height of the bold sans-serif font, pixels
    COLORREF crText = 0;
    COLORREF crBack = 0;
    std::vector<CaptionText> texts;

    bool Empty() const { return !bFrame && texts.empty(); }
};

// What the captions show, gathered by whoever draws them.
struct CaptionSource {
    int nViewType = ViewType::Multi;
    bool bConnected = true;     // the overlay's multi view needs a connection
    bool bHasSurvey = false;    // the scene has a survey 0
    bool bShowHB = false;       // survey 0 shows the hard boundary
    double dblToNSBoundary = -1.0;   // -1: none
    double dblToEWBoundary = -1.0;
    std::string strAzimuth;     // vertical-section azimuth as shown
    std::string strSurveyUWI;   // the survey set's UWI as shown
    std::string strPointUWI;    // the point set's UWI as shown
    COLORREF crText = 0;
    COLORREF crBack = 0;
};

// The square the scene is laid out on: the bottom part of a tall client
// area, the left part of a wide one.
RECT CaptionFrameSquare(const RECT& rcClient);

// The view's overlay: the multi view's quadrant titles, UWI and boundary
// distances; a single view's title, UWI and (plan view) distances; nothing
// in the fly view.
CaptionLayout LayoutOverlayCaptions(const CaptionSource& src, const RECT& rcClient);

// A screenshot's captions, placed on the same client area.
CaptionLayout LayoutScreenshotCaptions(const CaptionSource& src, const RECT& rcClient);

// The line height of the single views' caption font in the window (the
// window's default font).
constexpr int kSingleCaptionFontHeight = 16;

// Bold sans-serif (DejaVu Sans Bold) whose lines are at most nHeight pixels
// high. Needs a running GUI toolkit.
wxFont CaptionFont(int nHeight);

// The rectangle a text takes once fitted to its width (unchanged when it
// does not ask to be fitted or is wide enough).
RECT FittedCaptionRect(const CaptionText& text, int nTextWidth);

// Draws the layout on a DC in its logical units.
void DrawCaptionLayout(wxDC& dc, const CaptionLayout& layout);

// Composites the layout into the frame of the current OpenGL context, whose
// drawable is nWidth x nHeight pixels; client row y lands on drawable row
// y - nTopShift (counted from the top). OpenGL state is left as found.
void CompositeCaptionLayout(const CaptionLayout& layout, int nWidth, int nHeight,
                            int nTopShift = 0);

// Text drawing needs the toolkit's GUI.
bool CanDrawCaptionText();
