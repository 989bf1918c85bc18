// The display form of a UWI and the caption layouts of the view overlay,
// checked as tables; a caption drawn on a DC keeps a long text whole.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <string>
#include <vector>

#include "app/TolvaneView.h"
#include "scene/Captions.h"

namespace {

// Each UWI that is 16 characters long and starts with 1 gets separators: "100061204521W400" splits
// after the leading 1 into 00, 06, 12, 045, 21W4 and 0, with character 15 left out. Every other
// input is only upper-cased, including the empty string.
TEST(ViewFormatUWI, DlsUwisGetTheirSeparatorsOthersOnlyUpperCase)
{
    const struct {
        const char* uwi;
        const char* shown;
    } cases[] = {
        {"100061204521W400", "00/06-12-045-21W4/0"},
        {"100061204521w400", "00/06-12-045-21W4/0"},   // upper-cased first
        {"1AABBCCDDDEEWMFG", "AA/BB-CC-DDD-EEWM/G"},   // character 15 dropped
        {"200061204521W400", "200061204521W400"},      // 16 characters, not a 1
        {"10006120452W400", "10006120452W400"},        // 15 characters
        {"1000612045210W400", "1000612045210W400"},    // 17 characters
        {"abc", "ABC"},
        {"", ""},
    };
    // The streamed UWI names the failing case, because the table has no index of its own.
    for (const auto& c : cases)
        EXPECT_EQ(c.shown, CTolvaneView::FormatUWI(c.uwi)) << c.uwi;
}

RECT Rect(int l, int t, int r, int b)
{
    RECT rc;
    rc.left = l;
    rc.top = t;
    rc.right = r;
    rc.bottom = b;
    return rc;
}

// One caption as the layout should give it: its text, its top-left corner, its width and height,
// and whether its box is widened to fit the text.
struct Expected {
    std::string text;
    int x, y, w, h;
    bool fit;
};

// The fixed azimuth and the already formatted UWI let each table spell out titles such as
// "Vertical Section 45" and "UWI: 00/06-12-045-21W4/0" literally.
CaptionSource Source(int view, bool survey = true, bool connected = true)
{
    CaptionSource s;
    s.nViewType = view;
    s.bHasSurvey = survey;
    s.bConnected = connected;
    s.strAzimuth = "45";
    s.strSurveyUWI = "00/06-12-045-21W4/0";
    s.strPointUWI = "00/06-12-045-21W4/0";
    return s;
}

// The size is asserted first so that texts[i] is never read past its end, and each failure names
// the caption it belongs to.
void ExpectLayout(const CaptionLayout& layout, const std::vector<Expected>& expected)
{
    ASSERT_EQ(expected.size(), layout.texts.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const CaptionText& t = layout.texts[i];
        const Expected& e = expected[i];
        EXPECT_EQ(e.text, t.strText) << i;
        EXPECT_EQ(e.x, t.rc.left) << e.text;
        EXPECT_EQ(e.y, t.rc.top) << e.text;
        EXPECT_EQ(e.w, t.rc.Width()) << e.text;
        EXPECT_EQ(e.h, t.rc.Height()) << e.text;
        EXPECT_EQ(e.fit, t.bFitText) << e.text;
    }
}

// Appended after the azimuth in the expected vertical-section titles, and it is kept even when the
// azimuth is empty.
const std::string kDeg = "\xC2\xB0";

TEST(ViewCaptionLayout, MultiViewQuadrantTitlesUwiAndFrame)
{
    // 400 x 300: the square is the left 300 x 300, widened by 5: M = 153, Y = 150.
    const RECT client = Rect(0, 0, 400, 300);
    CaptionLayout l = LayoutOverlayCaptions(Source(5), client);
    EXPECT_TRUE(l.bFrame);
    EXPECT_EQ(305, l.rcFrame.right);
    EXPECT_EQ(300, l.rcFrame.bottom);
    EXPECT_EQ(15, l.nFontHeight);
    // The quadrant titles come first and the UWI line comes last. The left column is at x 5 and
    // the right column at 158, which is M plus 5. The lower row starts at Y itself.
    ExpectLayout(l, {{"Plan View", 5, 5, 75, 15, false},
                     {"User Defined", 158, 5, 150, 15, false},
                     {"Vertical Section 45" + kDeg, 5, 150, 150, 15, false},
                     {"Cross Section ", 158, 150, 150, 15, false},
                     {"UWI: 00/06-12-045-21W4/0", 50, 1, 200, 15, false}});

    // Before a well is chosen: empty azimuth and UWI.
    CaptionSource none = Source(5);
    // With both fields cleared there are still five texts, and the labels keep their prefixes with
    // nothing after them.
    none.strAzimuth.clear();
    none.strPointUWI.clear();
    l = LayoutOverlayCaptions(none, client);
    ASSERT_EQ(5u, l.texts.size());
    EXPECT_EQ("Vertical Section " + kDeg, l.texts[2].strText);
    EXPECT_EQ("UWI: ", l.texts[4].strText);

    // No survey 0: frame and "Plan View"; disconnected: nothing at all.
    l = LayoutOverlayCaptions(Source(5, false), client);
    EXPECT_TRUE(l.bFrame);
    ExpectLayout(l, {{"Plan View", 5, 5, 75, 15, false}});
    // Without a connection nothing is laid out, not even the frame.
    EXPECT_TRUE(LayoutOverlayCaptions(Source(5, true, false), client).Empty());
}

TEST(ViewCaptionLayout, BoundaryDistancesStackUnderTheTitle)
{
    const RECT client = Rect(0, 0, 300, 300);
    // A value of -1.0 drops its line while -3.0 is still shown, and the E/W line moves up into the
    // space the N/S line leaves, for example from y 45 to 20 in view 5. Views 2 and 3 and a false
    // showHB give no lines. Zero-width boxes rely on fitting to the text.
    const struct {
        int view;
        bool showHB;
        double ns, ew;
        std::vector<Expected> lines;   // the distance lines only
    } cases[] = {
        {5, true, 12.5, -3.0,
         {{"To N/S Bnd.: 12.50", 5, 30, 0, 15, true}, {"To E/W Bnd.: -3.00", 5, 45, 0, 15, true}}},
        {5, true, -1.0, 7.0, {{"To E/W Bnd.: 7.00", 5, 20, 0, 15, true}}},
        {5, true, 7.0, -1.0, {{"To N/S Bnd.: 7.00", 5, 30, 0, 15, true}}},
        {5, false, 12.5, 7.0, {}},
        {5, true, -1.0, -1.0, {}},
        {1, true, 12.5, 7.0,
         {{"To N+/S- Bnd.: 12.50", 0, 25, 75, 15, true}, {"To E+/W- Bnd.: 7.00", 0, 40, 75, 15, true}}},
        {1, true, -1.0, 7.0, {{"To E+/W- Bnd.: 7.00", 0, 15, 75, 15, true}}},
        {2, true, 12.5, 7.0, {}},
        {3, true, 12.5, 7.0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << " ns " << c.ns << " ew " << c.ew);
        CaptionSource s = Source(c.view);
        s.bShowHB = c.showHB;
        s.dblToNSBoundary = c.ns;
        s.dblToEWBoundary = c.ew;
        const CaptionLayout l = LayoutOverlayCaptions(s, client);
        // Only texts starting with "To " are kept, so the titles and the UWI line do not count
        // toward the expected list.
        CaptionLayout only;
        for (const CaptionText& t : l.texts) {
            if (t.strText.rfind("To ", 0) == 0)
                only.texts.push_back(t);
        }
        ExpectLayout(only, c.lines);
    }
}

// In single views the UWI line comes before the title, and both are 75 wide with fitting on. In
// the tall case the frame top is 120, which is 320 minus 200.
TEST(ViewCaptionLayout, SingleViewsTitleAndUwiOnTheFrameSquare)
{
    const struct {
        int view;
        RECT client;
        std::vector<Expected> texts;
    } cases[] = {
        {1, Rect(0, 0, 300, 200),
         {{"UWI: 00/06-12-045-21W4/0", 100, 0, 75, 15, true}, {"Plan View", 0, 0, 75, 15, true}}},
        {2, Rect(0, 0, 300, 200),
         {{"UWI: 00/06-12-045-21W4/0", 100, 0, 75, 15, true}, {"User Defined", 0, 0, 75, 15, true}}},
        {3, Rect(0, 0, 300, 200),
         {{"UWI: 00/06-12-045-21W4/0", 100, 0, 75, 15, true},
          {"Vertical Section 45" + kDeg, 0, 0, 75, 15, true}}},
        // A tall window: the square is the bottom 200 x 200.
        {4, Rect(0, 0, 200, 320),
         {{"UWI: 00/06-12-045-21W4/0", 100, 120, 75, 15, true}, {"Cross Section", 0, 120, 75, 15, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        const CaptionLayout l = LayoutOverlayCaptions(Source(c.view), c.client);
        EXPECT_TRUE(l.bFrame);
        // The frame top is compared with CaptionFrameSquare's result rather than with a literal,
        // so the two must agree.
        EXPECT_EQ(CaptionFrameSquare(c.client).top, l.rcFrame.top);
        ExpectLayout(l, c.texts);
    }
    // Fly view, or no survey 0: no caption.
    EXPECT_TRUE(LayoutOverlayCaptions(Source(6), Rect(0, 0, 300, 200)).Empty());
    // A single view without a survey loses everything, unlike the multi view, which keeps its
    // frame and "Plan View".
    EXPECT_TRUE(LayoutOverlayCaptions(Source(1, false), Rect(0, 0, 300, 200)).Empty());
    // A tall window moves the multi view's captions down with the square.
    const CaptionLayout tall = LayoutOverlayCaptions(Source(5), Rect(0, 0, 200, 320));
    EXPECT_EQ(120, tall.rcFrame.top);
    // The first title sits 5 below the frame top, which is 120 plus 5.
    EXPECT_EQ(125, tall.texts[0].rc.top);
}

TEST(ViewCaptionLayout, ALongDistanceLineIsDrawnWhole)
{
    // Black text on a yellow box over a white bitmap makes the box's pixels countable by exact
    // colour.
    CaptionLayout l;
    l.crText = RGB(0, 0, 0);
    l.crBack = RGB(255, 255, 0);
    l.nFontHeight = 15;
    CaptionText t;
    t.strText = "To N+/S- Bnd.: 123456.78";
    t.rc = Rect(0, 0, 75, 15);
    t.bFitText = true;
    l.texts.push_back(t);
    t.strText = "Cross Section with a long text";
    t.rc = Rect(0, 20, 75, 35);
    t.bFitText = false;
    l.texts.push_back(t);

    // The bitmap is 300 wide so there are columns well past the boxes' right edge of 75.
    wxBitmap bmp(300, 40, 24);
    {
        // The DC lives in its own block so the bitmap is released from it before it is converted
        // below.
        wxMemoryDC dc(bmp);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        DrawCaptionLayout(dc, l);
    }
    const wxImage img = bmp.ConvertToImage();
    // This counts exactly yellow pixels from column 80 on, just past the 75-wide box, in rows y0
    // up to y1.
    auto yellowBeyond = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 80; x < 300; ++x)
                n += img.GetRed(x, y) == 255 && img.GetGreen(x, y) == 255 && img.GetBlue(x, y) == 0;
        return n;
    };
    // The fitted line's box spreads past 75 to hold its text, while the unfitted line stays
    // clipped.
    EXPECT_GT(yellowBeyond(0, 15), 100);   // widened to the text
    EXPECT_EQ(0, yellowBeyond(20, 35));    // cut off at its rectangle
}

}  // namespace
