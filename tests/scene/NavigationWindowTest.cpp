// The input adapter on a shown canvas, fed by real X input (XTest through
// the toolkit's UI simulator): a double click and a held arrow key arrive as
// the engine expects them. Runs under Xvfb.
#include "platform/gl/CanvasWindow.h"
#include "scene/ExtOpenGl.h"
#include "scene/InputEvents.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdlib>
#include <vector>

namespace {

class NavigationWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X display (run under xvfb-run)";
        frame = new wxFrame(nullptr, wxID_ANY, "navigation", wxPoint(0, 0), wxSize(300, 260));
        // wxWANTS_CHARS makes the canvas receive arrow keys itself, so they reach OnKey instead of
        // moving focus between controls.
        canvas = new CGLCanvasWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(200, 200),
                                     wxWANTS_CHARS);
        canvas->Bind(wxEVT_LEFT_DOWN, &NavigationWindow::OnMouse, this);
        canvas->Bind(wxEVT_LEFT_UP, &NavigationWindow::OnMouse, this);
        canvas->Bind(wxEVT_LEFT_DCLICK, &NavigationWindow::OnMouse, this);
        canvas->Bind(wxEVT_KEY_DOWN, &NavigationWindow::OnKey, this);
        canvas->Bind(wxEVT_KEY_UP, &NavigationWindow::OnKey, this);
        frame->Show();
        frame->Raise();
        // XTest input sent before the canvas is mapped would land on whatever lies under the
        // pointer, so wait up to 200 yields for it to be shown.
        for (int i = 0; i < 200 && !canvas->IsShownOnScreen(); ++i)
            wxYield();
        Pump(200);
        input = CInputEventAdapter::FromSystemSettings();
    }
    void TearDown() override
    {
        // SetUp may skip before the frame exists. Destroy on a top-level window only schedules
        // deletion, and the yield lets that happen before the next test.
        if (frame)
            frame->Destroy();
        wxYield();
    }

    void OnMouse(wxMouseEvent& e)
    {
        const NavMouseArgs a = input.TranslateMouse(e);
        if (a.message != NavMessage::None)
            mouse.push_back(a.message);
        // Skip lets the canvas's own handlers still see each mouse event.
        e.Skip();
    }
    void OnKey(wxKeyEvent& e)
    {
        const NavKeyArgs a = input.TranslateKey(e);
        // Translated keys drive the engine just as the window would, so the held-key test can
        // check the camera afterwards.
        if (a.message == NavMessage::KeyDown)
            engine.OnKeyDown(a.nChar, a.nRepCnt, a.nFlags);
        else if (a.message == NavMessage::KeyUp)
            engine.OnKeyUp(a.nChar, a.nRepCnt, a.nFlags);
        // Events that translate to None are dropped, so the vectors hold only what the engine
        // would receive.
        if (a.message != NavMessage::None)
            keys.push_back(a);
        e.Skip();
    }
    // Lets the toolkit deliver what the X server has sent for a while.
    static void Pump(int nMsec)
    {
        // The toolkit is yielded to in 10 ms steps: Pump(200) gives 20 sleeps and 21 yields.
        for (int t = 0; t < nMsec; t += 10) {
            wxYield();
            wxMilliSleep(10);
        }
        wxYield();
    }

    wxFrame* frame = nullptr;
    CGLCanvasWindow* canvas = nullptr;
    CInputEventAdapter input;
    CExtOpenGl engine;   // no window: the handlers' redraws draw nothing
    std::vector<NavMessage> mouse;
    std::vector<NavKeyArgs> keys;
};

TEST_F(NavigationWindow, DoubleClickArrivesAsPressReleaseDoubleClickRelease)
{
    wxUIActionSimulator sim;
    sim.MouseMove(canvas->ClientToScreen(wxPoint(100, 100)));
    Pump(100);
    // One XTest double click should reach the canvas as down, up, double click, up, and the
    // adapter must keep that order.
    sim.MouseDblClick();
    Pump(300);
    const std::vector<NavMessage> want = {NavMessage::LButtonDown, NavMessage::LButtonUp,
                                          NavMessage::LButtonDblClk, NavMessage::LButtonUp};
    EXPECT_EQ(mouse, want);
}

TEST_F(NavigationWindow, HeldArrowKeyMovesTheCameraOnce)
{
    canvas->SetFocus();
    Pump(100);
    engine.m_nViewType = 1;
    wxUIActionSimulator sim;
    sim.KeyDown(WXK_DOWN);
    // Long enough for the server's auto-repeat to start.
    Pump(1200);
    sim.KeyUp(WXK_DOWN);
    Pump(200);
    // If the window manager kept the focus elsewhere, no key events arrive, and the test is
    // skipped instead of failed.
    if (keys.empty())
        GTEST_SKIP() << "the canvas did not get the keyboard focus";

    int nDowns = 0, nUps = 0, nRepeats = 0;
    for (const NavKeyArgs& a : keys) {
        EXPECT_EQ(a.nChar, VK_DOWN);
        if (a.message == NavMessage::KeyDown) {
            ++nDowns;
            // Only auto-repeated downs carry KF_REPEAT, so every down but the first should have
            // it.
            if (a.nFlags & KF_REPEAT)
                ++nRepeats;
        } else {
            ++nUps;
        }
    }
    EXPECT_EQ(nUps, 1);
    EXPECT_EQ(nRepeats, nDowns - 1);
    // A single expected value after many repeated downs means the held key moved the camera once.
    EXPECT_EQ(engine.m_spins[0][3], 100.0f);
    RecordProperty("key_presses", nDowns);
}

} // namespace
