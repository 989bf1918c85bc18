// Mouse and keyboard navigation: toolkit events go through the input
// adapter into the engine's handlers, which change the camera table and
// redraw into an off-screen window.
#include "platform/gl/OffscreenWindow.h"
#include "scene/ExtOpenGl.h"
#include "scene/InputEvents.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Counts the scenes drawn, so that a handler's redraw can be seen.
class CCountingEngine : public CExtOpenGl {
public:
    int nScenes = 0;
    void DrawScene() override
    {
        ++nScenes;
        CExtOpenGl::DrawScene();
    }
};

using Spins = std::vector<float>;

// The window is 300 x 200 at (1000, 500) on the screen: the picture is the
// 200 x 200 square on its left, and the strip x >= 200 lies outside it.
constexpr POINT kOrigin{1000, 500};
constexpr POINT kPlan{50, 50};
constexpr POINT kUser{150, 50};
constexpr POINT kVert{50, 150};
constexpr POINT kCross{150, 150};
constexpr POINT kOutside{250, 100};

class NavigationTest : public ::testing::Test {
protected:
    NavigationTest() : wnd(300, 200)
    {
        wnd.SetScreenOrigin(kOrigin.x, kOrigin.y);
        bWindow = gl.SetWindow(&wnd);
        gl.m_pView = &wnd;
        gl.AddSurvey(nullptr, nullptr);
        gl.m_fBGColor[0] = 0.0f;
        gl.m_fBGColor[1] = 0.0f;
        gl.m_fBGColor[2] = 1.0f;
    }
    ~NavigationTest() override { GLMakeNoneCurrent(); }

    Spins Table() const
    {
        Spins s;
        for (const auto& row : gl.m_spins)
            s.insert(s.end(), row, row + 7);
        return s;
    }
    static float& At(Spins& s, int r, int c) { return s[r * 7 + c]; }
    // The table, but for the yaws of the two sections, which every frame
    // sets from the survey's azimuth.
    Spins Navigable() const
    {
        Spins s = Table();
        At(s, 2, 0) = 0.0f;
        At(s, 3, 0) = 0.0f;
        return s;
    }

    void Key(wxEventType type, int nCode, bool bAlt = false)
    {
        wxKeyEvent e(type);
        e.m_keyCode = nCode;
        e.SetAltDown(bAlt);
        const NavKeyArgs a = input.TranslateKey(e);
        if (a.message == NavMessage::KeyDown)
            gl.OnKeyDown(a.nChar, a.nRepCnt, a.nFlags);
        else if (a.message == NavMessage::KeyUp)
            gl.OnKeyUp(a.nChar, a.nRepCnt, a.nFlags);
    }
    void Tap(int nCode)
    {
        Key(wxEVT_KEY_DOWN, nCode);
        Key(wxEVT_KEY_UP, nCode);
    }

    // A mouse event with the buttons and keys held before it happened.
    static wxMouseEvent Mouse(wxEventType type, POINT pt, unsigned nHeld = 0, long nTime = 0)
    {
        wxMouseEvent e(type);
        e.m_x = pt.x;
        e.m_y = pt.y;
        e.SetLeftDown((nHeld & MK_LBUTTON) != 0);
        e.SetRightDown((nHeld & MK_RBUTTON) != 0);
        e.SetShiftDown((nHeld & MK_SHIFT) != 0);
        e.SetControlDown((nHeld & MK_CONTROL) != 0);
        e.SetTimestamp(nTime);
        return e;
    }
    // Forwards as the view does (the reset question answered Yes).
    NavMessage Send(const wxMouseEvent& e)
    {
        const NavMouseArgs a = input.TranslateMouse(e, kOrigin);
        switch (a.message) {
        case NavMessage::MouseMove: gl.OnMouseMove(a.nFlags, a.point); break;
        case NavMessage::LButtonDown: gl.OnLButtonDown(a.nFlags, a.point); break;
        case NavMessage::RButtonDown: gl.OnRButtonDown(a.nFlags, a.point); break;
        case NavMessage::LButtonDblClk: gl.OnLButtonDblClk(a.nFlags, a.point); break;
        case NavMessage::MouseWheel: gl.OnMouseWheel(a.nFlags, a.zDelta, a.point); break;
        default: break;
        }
        return a.message;
    }
    void Click(POINT pt)
    {
        Send(Mouse(wxEVT_LEFT_DOWN, pt, 0, nClock += 1000));
        Send(Mouse(wxEVT_LEFT_UP, pt, MK_LBUTTON, nClock += 50));
    }
    void Wheel(POINT ptClient, int nRotation)
    {
        wxMouseEvent e = Mouse(wxEVT_MOUSEWHEEL, ptClient);
        e.m_wheelRotation = nRotation;
        e.m_wheelDelta = 120;
        e.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        Send(e);
    }
    // Counts pure red pixels in a box of the off-screen picture (bottom-up).
    int RedPixels(int x0, int y0, int x1, int y1) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const COLORREF c = wnd.GetPixel(x, y);
                if (GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60)
                    ++n;
            }
        return n;
    }

    COffscreenGLWindow wnd;
    CCountingEngine gl;
    CInputEventAdapter input;
    bool bWindow = false;
    long nClock = 0;
};

// Arrow keys per view, and per multi-view quadrant chosen by a click.
TEST_F(NavigationTest, ArrowKeysMoveTheActingCamera)
{
    ASSERT_TRUE(bWindow);
    struct Case {
        int nView;
        POINT ptClick;
        int nRow;   // -1: no camera moves
    } cases[] = {
        {1, kPlan, 0}, {2, kPlan, 1}, {3, kPlan, 2}, {4, kPlan, 3}, {6, kPlan, 4},
        {5, kPlan, 0}, {5, kUser, 1}, {5, kVert, 2}, {5, kCross, 3}, {5, kOutside, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("view " + std::to_string(c.nView) + " click " +
                     std::to_string(c.ptClick.x) + "," + std::to_string(c.ptClick.y));
        gl.m_nViewType = c.nView;
        Click(c.ptClick);
        Spins want = Navigable();
        const int nScenes = gl.nScenes;

        Tap(WXK_DOWN);
        Tap(WXK_DOWN);
        Tap(WXK_UP);
        Tap(WXK_RIGHT);
        Tap(WXK_RIGHT);
        Tap(WXK_LEFT);
        Tap(WXK_RIGHT);
        if (c.nRow >= 0) {
            At(want, c.nRow, 3) += 100.0f;
            // The fly view has no offset.
            if (c.nRow != 4)
                At(want, c.nRow, 4) += 200.0f;
        }
        EXPECT_EQ(Navigable(), want);
        // Every key release redraws.
        EXPECT_GT(gl.nScenes, nScenes + 6);
    }
}

// In the multi view the keys follow the last click, not the cursor.
TEST_F(NavigationTest, KeysActWhereTheMouseWasLastRecorded)
{
    gl.m_nViewType = 5;
    Click(kPlan);
    Send(Mouse(wxEVT_MOTION, kCross));
    Tap(WXK_DOWN);
    EXPECT_EQ(gl.m_spins[0][3], 100.0f);
    EXPECT_EQ(gl.m_spins[3][3], 500.0f);

    Click(kCross);
    Tap(WXK_DOWN);
    EXPECT_EQ(gl.m_spins[0][3], 100.0f);
    EXPECT_EQ(gl.m_spins[3][3], 600.0f);
}

// A held key sends repeated presses and one release: the camera moves once.
TEST_F(NavigationTest, AutoRepeatMovesOncePerRelease)
{
    gl.m_nViewType = 1;
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = WXK_DOWN;
    wxKeyEvent up(wxEVT_KEY_UP);
    up.m_keyCode = WXK_DOWN;

    NavKeyArgs a = input.TranslateKey(down);
    EXPECT_EQ(a.message, NavMessage::KeyDown);
    EXPECT_EQ(a.nChar, VK_DOWN);
    EXPECT_EQ(a.nFlags & KF_REPEAT, 0u);
    gl.OnKeyDown(a.nChar, a.nRepCnt, a.nFlags);
    for (int i = 0; i < 20; ++i) {
        a = input.TranslateKey(down);
        EXPECT_EQ(a.nFlags & KF_REPEAT, KF_REPEAT);
        gl.OnKeyDown(a.nChar, a.nRepCnt, a.nFlags);
    }
    a = input.TranslateKey(up);
    EXPECT_EQ(a.message, NavMessage::KeyUp);
    EXPECT_EQ(a.nFlags & (KF_UP | KF_REPEAT), KF_UP | KF_REPEAT);
    gl.OnKeyUp(a.nChar, a.nRepCnt, a.nFlags);
    EXPECT_EQ(gl.m_spins[0][3], 100.0f);

    // The next press is a new one.
    EXPECT_EQ(input.TranslateKey(down).nFlags & KF_REPEAT, 0u);
}

// Shift shows the marker at the turning point once, however long it is
// held; any key release hides it.
TEST_F(NavigationTest, ShiftShowsTheMarkerUntilAKeyIsReleased)
{
    ASSERT_TRUE(bWindow);
    gl.m_nViewType = 2;
    gl.Redraw(2);
    // The marker sits where the camera looks: the middle of the square.
    EXPECT_EQ(RedPixels(85, 85, 115, 115), 0);

    const int nScenes = gl.nScenes;
    for (int i = 0; i < 5; ++i)
        Key(wxEVT_KEY_DOWN, WXK_SHIFT);
    EXPECT_EQ(gl.m_bShiftDown, 1);
    EXPECT_EQ(gl.nScenes, nScenes + 1);
    EXPECT_GT(RedPixels(85, 85, 115, 115), 0);

    Key(wxEVT_KEY_DOWN, 'A');
    Key(wxEVT_KEY_UP, 'A');
    EXPECT_EQ(gl.m_bShiftDown, 0);
    EXPECT_EQ(RedPixels(85, 85, 115, 115), 0);
}

// Keys pressed with Alt are menu keys and never reach the cameras.
TEST_F(NavigationTest, AltKeysAreNotForwarded)
{
    gl.m_nViewType = 1;
    const Spins before = Navigable();
    Key(wxEVT_KEY_DOWN, WXK_DOWN, true);
    Key(wxEVT_KEY_UP, WXK_DOWN, true);
    EXPECT_EQ(Navigable(), before);

    struct Case {
        int nCode;
        unsigned nChar;
    } cases[] = {{WXK_LEFT, VK_LEFT},       {WXK_NUMPAD_UP, VK_UP}, {WXK_RIGHT, VK_RIGHT},
                 {WXK_NUMPAD_DOWN, VK_DOWN}, {WXK_F1, VK_F1},       {WXK_SHIFT, VK_SHIFT},
                 {WXK_CONTROL, VK_CONTROL},  {'a', 'A'},            {'7', '7'}};
    for (const Case& c : cases)
        EXPECT_EQ(WinVirtualKey(c.nCode), c.nChar) << c.nCode;
}

// Drags with each combination of buttons and keys, per view.
TEST_F(NavigationTest, DragsTurnAndPanOnlyTheUserDefinedAndFlyViews)
{
    struct Case {
        int nView;
        POINT ptStart;
        unsigned nHeld;
        int nRow;    // row changed, -1 none
        bool bPan;   // pan columns, else yaw and pitch
    } cases[] = {
        {2, kPlan, MK_LBUTTON, 1, false},
        {2, kPlan, MK_LBUTTON | MK_SHIFT, 1, true},
        {2, kPlan, MK_LBUTTON | MK_CONTROL, -1, false},
        {2, kPlan, MK_LBUTTON | MK_RBUTTON, -1, false},
        {2, kPlan, MK_RBUTTON, -1, false},
        {2, kPlan, 0, -1, false},
        {6, kPlan, MK_LBUTTON, 4, false},
        {6, kPlan, MK_LBUTTON | MK_SHIFT, 4, true},
        {5, kUser, MK_LBUTTON, 1, false},
        {5, kUser, MK_LBUTTON | MK_SHIFT, 1, true},
        {5, kPlan, MK_LBUTTON, -1, false},
        {1, kPlan, MK_LBUTTON, -1, false},
        {3, kPlan, MK_LBUTTON | MK_SHIFT, -1, false},
        {4, kPlan, MK_LBUTTON, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("view " + std::to_string(c.nView) + " flags " + std::to_string(c.nHeld));
        gl.m_nViewType = c.nView;
        Click(c.ptStart);
        Spins want = Navigable();

        // Two moves: by (+20, -10), then by (+10, +30).
        const POINT p1{c.ptStart.x + 20, c.ptStart.y - 10};
        const POINT p2{p1.x + 10, p1.y + 30};
        Send(Mouse(wxEVT_MOTION, p1, c.nHeld));
        Send(Mouse(wxEVT_MOTION, p2, c.nHeld));
        if (c.nRow >= 0) {
            if (c.bPan) {
                At(want, c.nRow, 5) += 300.0f;
                At(want, c.nRow, 6) += 200.0f;
            } else {
                At(want, c.nRow, 0) += 2.0f + 1.0f;
                At(want, c.nRow, 1) += -1.0f + 3.0f;
            }
        }
        EXPECT_EQ(Navigable(), want);
        // Moves are recorded only where a drag can act.
        const bool bRecords = c.nView == 2 || c.nView == 6 || (c.nView == 5 && c.nRow >= 0);
        EXPECT_EQ(gl.m_ptMouse.x, bRecords ? p2.x : c.ptStart.x);
        EXPECT_EQ(gl.m_ptMouse.y, bRecords ? p2.y : c.ptStart.y);
    }
}

// In the multi view a drag that leaves the user-defined quadrant records its
// first point outside, then stops recording until the next click.
TEST_F(NavigationTest, MultiViewDragStopsOutsideTheUserQuadrant)
{
    gl.m_nViewType = 5;
    Click(kUser);
    Send(Mouse(wxEVT_MOTION, {160, 60}, MK_LBUTTON));
    Send(Mouse(wxEVT_MOTION, kVert, MK_LBUTTON));
    Send(Mouse(wxEVT_MOTION, {60, 160}, MK_LBUTTON));
    EXPECT_EQ(gl.m_ptMouse.x, kVert.x);
    EXPECT_EQ(gl.m_ptMouse.y, kVert.y);
    EXPECT_FLOAT_EQ(gl.m_spins[1][0], (10.0f + (50.0f - 160.0f)) / 10.0f);
    EXPECT_FLOAT_EQ(gl.m_spins[1][1], (10.0f + (150.0f - 60.0f)) / 10.0f);
}

// Wheel steps per zoom range, and the row chosen by the cursor.
TEST_F(NavigationTest, WheelZoomsTheViewUnderTheCursor)
{
    struct Step {
        float fStart;
        std::vector<int> rotations;
        std::vector<float> zooms;
    } steps[] = {
        {10000.0f, {120, 120}, {10120.0f, 11320.0f}},
        {120.0f, {-120}, {108.0f}},
        {0.0f, {-120, -120}, {-120.0f, -132.0f}},
        {5000.0f, {240, -360}, {5240.0f, 4880.0f}},
        {-200.0f, {120, 120}, {-80.0f, -68.0f}},
    };
    gl.m_nViewType = 1;
    for (const Step& s : steps) {
        gl.m_spins[0][2] = s.fStart;
        for (size_t i = 0; i < s.rotations.size(); ++i) {
            Wheel(kOutside, s.rotations[i]);
            EXPECT_FLOAT_EQ(gl.m_spins[0][2], s.zooms[i]) << s.fStart << " step " << i;
        }
    }

    struct Where {
        int nView;
        POINT ptCursor;
        int nRow;
    } where[] = {
        {1, kUser, 0}, {2, kPlan, 1}, {3, kPlan, 2}, {4, kPlan, 3}, {6, kPlan, 4},
        {5, kPlan, 0}, {5, kUser, 1}, {5, kVert, 2}, {5, kCross, 3}, {5, kOutside, 0},
    };
    for (const Where& w : where) {
        SCOPED_TRACE("view " + std::to_string(w.nView) + " cursor " +
                     std::to_string(w.ptCursor.x) + "," + std::to_string(w.ptCursor.y));
        gl.m_nViewType = w.nView;
        // The last click is elsewhere: the wheel goes by the cursor.
        Click(kCross);
        for (auto& row : gl.m_spins)
            row[2] = 5000.0f;
        Spins want = Navigable();
        const int nScenes = gl.nScenes;
        Wheel(w.ptCursor, -120);
        At(want, w.nRow, 2) -= 120.0f;
        EXPECT_EQ(Navigable(), want);
        EXPECT_GT(gl.nScenes, nScenes);
    }
}

// Zooming in through 0 and out the other side draws every frame without an
// OpenGL error and with finite matrices, in every view.
TEST_F(NavigationTest, ZoomThroughZeroDrawsSoundFrames)
{
    ASSERT_TRUE(bWindow);
    struct Case {
        int nView;
        POINT ptCursor;
        int nRow;
    } cases[] = {{1, kPlan, 0},  {2, kPlan, 1},  {3, kPlan, 2}, {4, kPlan, 3},
                 {6, kPlan, 4},  {5, kPlan, 0},  {5, kUser, 1}, {5, kVert, 2},
                 {5, kCross, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("view " + std::to_string(c.nView) + " row " + std::to_string(c.nRow));
        gl.m_nViewType = c.nView;
        gl.m_spins[c.nRow][2] = 36.0f;
        while (glGetError() != GL_NO_ERROR) {
        }
        bool bSawZero = false;
        for (int i = 0; i < 6; ++i) {
            gl.m_fBGColor[1] = (i % 2) ? 1.0f : 0.0f;
            gl.m_fBGColor[2] = (i % 2) ? 0.0f : 1.0f;
            Wheel(c.ptCursor, -120);
            bSawZero = bSawZero || gl.m_spins[c.nRow][2] == 0.0f;
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "notch " << i;
            GLdouble proj[16], model[16];
            glGetDoublev(GL_PROJECTION_MATRIX, proj);
            glGetDoublev(GL_MODELVIEW_MATRIX, model);
            for (int k = 0; k < 16; ++k) {
                EXPECT_TRUE(std::isfinite(proj[k]) && std::isfinite(model[k]))
                    << "notch " << i << " element " << k;
            }
            // The frame was drawn: the window's top-right corner shows the
            // background of this frame.
            EXPECT_EQ(wnd.GetPixel(299, 199), (i % 2) ? RGB(0, 255, 0) : RGB(0, 0, 255));
        }
        // 36, 24, 12, 0, -120, -132, -252
        EXPECT_TRUE(bSawZero);
        EXPECT_FLOAT_EQ(gl.m_spins[c.nRow][2], -252.0f);
        gl.m_spins[c.nRow][2] = 5000.0f;
    }
}

// A double click resets every camera row to its table; the fly view keeps
// its position and the user-defined view its pan.
TEST_F(NavigationTest, DoubleClickResetsTheCameras)
{
    gl.m_nViewType = 2;
    for (auto& row : gl.m_spins)
        for (float& v : row)
            v = 7.0f;
    EXPECT_EQ(Send(Mouse(wxEVT_LEFT_DOWN, kUser, 0, 1000)), NavMessage::LButtonDown);
    EXPECT_EQ(Send(Mouse(wxEVT_LEFT_UP, kUser, MK_LBUTTON, 1050)), NavMessage::LButtonUp);
    EXPECT_EQ(Send(Mouse(wxEVT_LEFT_DOWN, kUser, 0, 1200)), NavMessage::LButtonDblClk);

    const float want[5][7] = {
        {0, 0, 5000, 0, 0, 7, 7},   {0, 0, 5000, 500, 0, 7, 7}, {0, 0, 5000, 100, 0, 7, 7},
        {0, 0, 5000, 500, 0, 7, 7}, {0, 0, 7, 7, 7, 7, 7},
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(gl.m_spins[r][c], want[r][c]) << r << "," << c;
}

// The toolkit reports a double click as press, release, press, double
// click; the engine gets press, release, double click.
TEST_F(NavigationTest, DoubleClicksArriveAsTheSecondPress)
{
    using M = NavMessage;
    struct Ev {
        wxEventType type;
        POINT pt;
        long nTime;
        M want;
    };
    const POINT p{40, 40};
    const POINT pNear{43, 37};
    const POINT pFar{50, 40};
    const std::vector<std::vector<Ev>> runs = {
        // A double click, then a third press that starts anew.
        {{wxEVT_LEFT_DOWN, p, 1000, M::LButtonDown},
         {wxEVT_LEFT_UP, p, 1050, M::LButtonUp},
         {wxEVT_LEFT_DOWN, pNear, 1200, M::LButtonDblClk},
         {wxEVT_LEFT_DCLICK, pNear, 1200, M::None},
         {wxEVT_LEFT_UP, pNear, 1250, M::LButtonUp},
         {wxEVT_LEFT_DOWN, p, 1300, M::LButtonDown},
         {wxEVT_LEFT_UP, p, 1350, M::LButtonUp}},
        // Too slow, and too far: two single clicks each.
        {{wxEVT_LEFT_DOWN, p, 1000, M::LButtonDown},
         {wxEVT_LEFT_UP, p, 1050, M::LButtonUp},
         {wxEVT_LEFT_DOWN, p, 1600, M::LButtonDown},
         {wxEVT_LEFT_UP, p, 1650, M::LButtonUp},
         {wxEVT_LEFT_DOWN, pFar, 1700, M::LButtonDown}},
        // A double click whose second press the toolkit left out.
        {{wxEVT_LEFT_DOWN, p, 1000, M::LButtonDown},
         {wxEVT_LEFT_UP, p, 1050, M::LButtonUp},
         {wxEVT_LEFT_DCLICK, p, 1200, M::LButtonDblClk}},
        // Different buttons never pair; a right double click is its own.
        {{wxEVT_LEFT_DOWN, p, 1000, M::LButtonDown},
         {wxEVT_LEFT_UP, p, 1050, M::LButtonUp},
         {wxEVT_RIGHT_DOWN, p, 1100, M::RButtonDown},
         {wxEVT_RIGHT_UP, p, 1150, M::RButtonUp},
         {wxEVT_RIGHT_DOWN, p, 1200, M::RButtonDblClk},
         {wxEVT_RIGHT_DCLICK, p, 1200, M::None}},
    };
    for (size_t r = 0; r < runs.size(); ++r) {
        CInputEventAdapter a(500, 4);
        for (size_t i = 0; i < runs[r].size(); ++i) {
            const Ev& ev = runs[r][i];
            EXPECT_EQ(a.TranslateMouse(Mouse(ev.type, ev.pt, 0, ev.nTime)).message, ev.want)
                << "run " << r << " event " << i;
        }
    }
}

// Key-state flags as they stand after the event, and the wheel's point on
// the screen in steps of 120.
TEST_F(NavigationTest, MouseArgumentsTakeTheWindowsShape)
{
    NavMouseArgs a = input.TranslateMouse(Mouse(wxEVT_LEFT_DOWN, kPlan, MK_SHIFT));
    EXPECT_EQ(a.nFlags, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(a.point.x, kPlan.x);
    a = input.TranslateMouse(Mouse(wxEVT_LEFT_UP, kPlan, MK_LBUTTON | MK_RBUTTON));
    EXPECT_EQ(a.nFlags, MK_RBUTTON);
    a = input.TranslateMouse(Mouse(wxEVT_MOTION, kPlan, MK_LBUTTON | MK_CONTROL));
    EXPECT_EQ(a.message, NavMessage::MouseMove);
    EXPECT_EQ(a.nFlags, MK_LBUTTON | MK_CONTROL);

    struct Case {
        int nRotation;
        int nDelta;
        short zDelta;
    } cases[] = {{120, 120, 120}, {-240, 120, -240}, {1, 120, 1}, {1, 1, 120}, {-2, 1, -240}};
    for (const Case& c : cases) {
        wxMouseEvent e = Mouse(wxEVT_MOUSEWHEEL, kCross);
        e.m_wheelRotation = c.nRotation;
        e.m_wheelDelta = c.nDelta;
        e.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        a = input.TranslateMouse(e, kOrigin);
        EXPECT_EQ(a.message, NavMessage::MouseWheel);
        EXPECT_EQ(a.zDelta, c.zDelta) << c.nRotation << "/" << c.nDelta;
        EXPECT_EQ(a.point.x, kOrigin.x + kCross.x);
        EXPECT_EQ(a.point.y, kOrigin.y + kCross.y);
    }
    wxMouseEvent h = Mouse(wxEVT_MOUSEWHEEL, kCross);
    h.m_wheelRotation = 120;
    h.m_wheelDelta = 120;
    h.m_wheelAxis = wxMOUSE_WHEEL_HORIZONTAL;
    EXPECT_EQ(input.TranslateMouse(h, kOrigin).message, NavMessage::None);
}

} // namespace
