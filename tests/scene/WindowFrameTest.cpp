// Frames drawn by the engine into a real window: a shown wxGLCanvas in a
// frame, read back from the back buffer just before each swap.
#include "platform/gl/CanvasWindow.h"
#include "scene/ExtOpenGl.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr COLORREF kBackground = RGB(40, 90, 160);
// The colour the tests expect to read back at the middle row and column of the multi view's
// dividers; in the other views it must appear at neither.
constexpr COLORREF kDivider = RGB(1, 0, 0);

class WindowFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X display (run under xvfb-run)";
        frame = new wxFrame(nullptr, wxID_ANY, "scene", wxDefaultPosition, wxSize(300, 260));
        canvas = new CGLCanvasWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(160, 120));
        frame->Show();
        // Up to 200 yields waiting for the canvas to be shown, then 20 more so the events that
        // follow the show are handled before any frame is drawn.
        for (int i = 0; i < 200 && !canvas->IsShownOnScreen(); ++i)
            wxYield();
        for (int i = 0; i < 20; ++i)
            wxYield();
        // Runs just before each swap. It takes the size from the client rectangle each time, reads
        // the whole back buffer as RGBA with one-byte row packing, and counts swaps so a test can
        // check that one Redraw gives exactly one frame.
        canvas->SetBeforeSwap([this] {
            const RECT rc = canvas->GetClientRc();
            w = rc.Width();
            h = rc.Height();
            pixels.assign(static_cast<size_t>(w) * h * 4, 0);
            glReadBuffer(GL_BACK);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            ++swaps;
        });
    }
    void TearDown() override
    {
        engine.reset();
        if (frame)
            frame->Destroy();
        wxYield();
    }
    // Rows count from the bottom, as glReadPixels returns them; x and y must lie inside the last
    // frame read, and alpha is dropped.
    COLORREF Pixel(int x, int y) const
    {
        const unsigned char* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
        return RGB(p[0], p[1], p[2]);
    }

    wxFrame* frame = nullptr;
    CGLCanvasWindow* canvas = nullptr;
    std::unique_ptr<CExtOpenGl> engine = std::make_unique<CExtOpenGl>();
    std::vector<unsigned char> pixels;
    int w = 0, h = 0, swaps = 0;
};

} // namespace

TEST_F(WindowFrame, EveryViewShowsTheBackgroundAndMultiViewItsDividers)
{
    ASSERT_TRUE(engine->SetWindow(canvas));
    engine->m_pView = canvas;
    engine->AddSurvey(nullptr, nullptr);
    engine->m_fBGColor[0] = GetRValue(kBackground) / 255.0f;
    engine->m_fBGColor[1] = GetGValue(kBackground) / 255.0f;
    engine->m_fBGColor[2] = GetBValue(kBackground) / 255.0f;

    for (int view = 1; view <= 6; ++view) {
        SCOPED_TRACE(view);
        const int before = swaps;
        engine->Redraw(view);
        ASSERT_EQ(before + 1, swaps);
        ASSERT_GT(w, 0);
        // For a 160 by 120 client area, d is 120, so the background is probed at (30,30) and
        // (159,119), and the dividers at x 60 or 59 and y 60 or 59.
        const int d = std::min(w, h);
        EXPECT_EQ(kBackground, Pixel(d / 4, d / 4));
        EXPECT_EQ(kBackground, Pixel(w - 1, h - 1));
        const int half = d / 2;
        const bool vertical = Pixel(half, d / 4) == kDivider || Pixel(half - 1, d / 4) == kDivider;
        const bool horizontal =
            Pixel(d / 4, half) == kDivider || Pixel(d / 4, half - 1) == kDivider;
        // Only view 5 must show both dividers; views 1 to 4 and 6 show neither.
        EXPECT_EQ(view == 5, vertical);
        EXPECT_EQ(view == 5, horizontal);
    }
}

TEST_F(WindowFrame, WindowContextTakenOnceTheCanvasIsShown)
{
    // Made before the frame is shown, the context becomes current with the
    // first frame drawn after.
    frame->Hide();
    wxYield();
    // While the frame is hidden, SetWindow reports failure yet still leaves a context in m_hRC.
    EXPECT_FALSE(engine->SetWindow(canvas));
    ASSERT_TRUE(engine->m_hRC);
    frame->Show();
    for (int i = 0; i < 200 && !canvas->IsShownOnScreen(); ++i)
        wxYield();
    engine->m_pView = canvas;
    engine->AddSurvey(nullptr, nullptr);
    engine->Redraw(1);
    // The first Redraw after showing makes that context current and swaps once.
    EXPECT_EQ(engine->m_hRC.get(), GLGetCurrentContext());
    EXPECT_EQ(1, swaps);
}
