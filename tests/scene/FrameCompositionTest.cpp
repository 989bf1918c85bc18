// Frame composition: window layout, viewports, scissor boxes, divider lines
// and the order in which a frame runs the drawers.
#include "SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Box = std::array<GLint, 4>;

// Stores each byte divided by 255, the same form that GetColorRef round-trips, so pixels cleared
// to the background compare equal to the COLORREF.
void SetBackground(CExtOpenGl& e, COLORREF c)
{
    e.m_fBGColor[0] = GetRValue(c) / 255.0f;
    e.m_fBGColor[1] = GetGValue(c) / 255.0f;
    e.m_fBGColor[2] = GetBValue(c) / 255.0f;
}

constexpr COLORREF kBackground = RGB(200, 220, 240);
// The colour the divider pixels are expected to have.
constexpr COLORREF kDivider = RGB(1, 0, 0);

} // namespace

TEST(Frame, SetWindowMakesContextCurrent)
{
    OffscreenScene s(20, 20);
    EXPECT_TRUE(s.bWindow);
    // SetWindow stores the same window as both the window and the device context.
    EXPECT_EQ(&s.wnd, s.engine.m_hWnd);
    EXPECT_EQ(&s.wnd, s.engine.m_hDC);
    ASSERT_TRUE(s.engine.m_hRC);
    EXPECT_EQ(s.engine.m_hRC.get(), GLGetCurrentContext());
    CExtOpenGl other;
    // A null window makes SetWindow return false.
    EXPECT_FALSE(other.SetWindow(nullptr));
}

// w and h are the window size, d is the side of the square the views fill (the smaller of w and h
// in every case), and q is one quadrant's side.
struct LayoutCase {
    int w, h;
    int d, q;
};

class MultiViewLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(MultiViewLayout, QuadrantsViewportsAndDividers)
{
    const LayoutCase c = GetParam();
    OffscreenScene s(c.w, c.h);
    s.engine.AddSurvey(nullptr, nullptr);
    SetBackground(s.engine, kBackground);
    // View type 5 is the multi view, with four scenes, one per quadrant.
    s.engine.Redraw(5);

    // Bottom-left vertical section, bottom-right cross section, top-left
    // plan, top-right user defined.
    ASSERT_EQ(4u, s.engine.scenes.size());
    const int modes[4] = {12, 14, 16, 18};
    const Box boxes[4] = {Box{0, 0, c.q, c.q}, Box{c.q, 0, c.q, c.q}, Box{0, c.q, c.q, c.q},
                          Box{c.q, c.q, c.q, c.q}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(modes[i], s.engine.scenes[i].nProjectionMode);
        // For an odd side such as 101, q is 51, so the right and top quadrants start at 51 and run
        // one pixel past the square.
        EXPECT_EQ(boxes[i], s.engine.scenes[i].viewport);
        EXPECT_EQ(boxes[i], s.engine.scenes[i].scissor);
        EXPECT_TRUE(s.engine.scenes[i].bScissor);
    }
    // Scissoring is left off once the frame is done.
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));

    // The divider lines cross the square at d / 2; the rest of the window,
    // inside the square or not, is the background.
    const int half = c.d / 2;
    // A divider can land on either middle pixel: for d 101, half is 50, so pixels 50 and 49 are
    // both checked.
    auto onVertical = [&](int y) {
        return s.wnd.GetPixel(half, y) == kDivider || s.wnd.GetPixel(half - 1, y) == kDivider;
    };
    auto onHorizontal = [&](int x) {
        return s.wnd.GetPixel(x, half) == kDivider || s.wnd.GetPixel(x, half - 1) == kDivider;
    };
    // The dividers are sampled at a quarter and three quarters of the square along each line.
    EXPECT_TRUE(onVertical(c.d / 4));
    EXPECT_TRUE(onVertical(c.d * 3 / 4));
    EXPECT_TRUE(onHorizontal(c.d / 4));
    EXPECT_TRUE(onHorizontal(c.d * 3 / 4));
    EXPECT_EQ(kBackground, s.wnd.GetPixel(c.d / 4, c.d / 4));
    EXPECT_EQ(kBackground, s.wnd.GetPixel(c.d * 3 / 4, c.d * 3 / 4));
    // Beyond the square the dividers do not reach.
    if (c.w > c.d + 2) {
        EXPECT_EQ(kBackground, s.wnd.GetPixel(c.w - 1, half));
    }
    if (c.h > c.d + 2) {
        EXPECT_EQ(kBackground, s.wnd.GetPixel(half, c.h - 1));
    }
}

// The cases are wide, tall, an even square and an odd square where q rounds up.
INSTANTIATE_TEST_SUITE_P(Sizes, MultiViewLayout,
                         ::testing::Values(LayoutCase{101, 80, 80, 40},
                                           LayoutCase{80, 101, 80, 40},
                                           LayoutCase{100, 100, 100, 50},
                                           LayoutCase{101, 101, 101, 51}));

TEST(Frame, SingleViewsUseTheWholeSquareWithTheirProjection)
{
    // Each single view type maps to its own projection mode: 1→16, 2→18, 3→12, 4→14.
    const struct { int view, mode; } cases[] = {{1, 16}, {2, 18}, {3, 12}, {4, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        OffscreenScene s(101, 80);
        s.engine.AddSurvey(nullptr, nullptr);
        SetBackground(s.engine, kBackground);
        s.engine.Redraw(c.view);
        ASSERT_EQ(1u, s.engine.scenes.size());
        EXPECT_EQ(c.mode, s.engine.scenes[0].nProjectionMode);
        // In a 101×80 window a single view takes the 80×80 square at the origin.
        EXPECT_EQ((Box{0, 0, 80, 80}), s.engine.scenes[0].viewport);
        EXPECT_EQ((Box{0, 0, 80, 80}), s.engine.scenes[0].scissor);
        // Redraw stores the view type it was given.
        EXPECT_EQ(c.view, s.engine.m_nViewType);
        // No dividers outside the multi view.
        EXPECT_EQ(kBackground, s.wnd.GetPixel(40, 20));
        EXPECT_EQ(kBackground, s.wnd.GetPixel(100, 79));
        // Steering zones are drawn exactly once, and only for view type 2.
        const bool zones = std::count(s.engine.calls.begin(), s.engine.calls.end(),
                                      "DrawSteeringZones") == 1;
        EXPECT_EQ(c.view == 2, zones);
    }
}

TEST(Frame, UserDefinedViewportDrawsZonesAndASecondSceneForScreenshots)
{
    OffscreenScene s(50, 50);
    s.engine.AddSurvey(nullptr, nullptr);
    s.engine.m_bScreenshot = 1;
    // The window context is not made current while a screenshot renders.
    ASSERT_TRUE(s.engine.m_hRC->MakeCurrent());
    s.engine.Redraw(2);
    std::vector<std::string> scenesAndZones;
    for (const auto& call : s.engine.calls)
        if (call == "DrawScene" || call == "DrawSteeringZones")
            scenesAndZones.push_back(call);
    // With m_bScreenshot set, view 2 runs the scene twice, with the zones between the two runs.
    EXPECT_EQ((std::vector<std::string>{"DrawScene", "DrawSteeringZones", "DrawScene"}),
              scenesAndZones);
}

// View type 0 makes no scenes but still clears to the background and swaps once.
TEST(Frame, ViewTypeZeroClearsAndSwapsWithoutDrawing)
{
    OffscreenScene s(30, 30);
    s.engine.AddSurvey(nullptr, nullptr);
    SetBackground(s.engine, kBackground);
    int swaps = 0;
    s.wnd.SetBeforeSwap([&] { ++swaps; });
    s.engine.Redraw(0);
    EXPECT_TRUE(s.engine.scenes.empty());
    EXPECT_EQ(1, swaps);
    EXPECT_EQ(kBackground, s.wnd.GetPixel(15, 15));
}

TEST(Frame, NothingHappensWithoutSurveysOrView)
{
    OffscreenScene s(30, 30);
    // A green fill shows whether Redraw touched the picture at all.
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    SetBackground(s.engine, kBackground);
    int swaps = 0;
    s.wnd.SetBeforeSwap([&] { ++swaps; });

    // The view type is stored even though no survey exists.
    s.engine.Redraw(5);   // no survey: the window keeps its last picture
    EXPECT_EQ(5, s.engine.m_nViewType);
    EXPECT_EQ(RGB(0, 255, 0), s.wnd.GetPixel(15, 15));

    s.engine.AddSurvey(nullptr, nullptr);
    s.engine.m_pView = nullptr;   // no view: nothing renders
    s.engine.Redraw(5);
    EXPECT_EQ(RGB(0, 255, 0), s.wnd.GetPixel(15, 15));
    // Neither case swapped buffers or ran any drawer.
    EXPECT_EQ(0, swaps);
    EXPECT_TRUE(s.engine.calls.empty());
}

// View type 6 uses the whole 101×80 window with no scissor box and keeps the projection mode that
// was set before.
TEST(Frame, FlyViewUsesWholeWindowWithoutScissor)
{
    OffscreenScene s(101, 80);
    s.engine.AddSurvey(nullptr, nullptr);
    SetBackground(s.engine, kBackground);
    s.engine.m_nProjectionMode = 14;
    s.engine.Redraw(6);
    ASSERT_EQ(1u, s.engine.scenes.size());
    EXPECT_EQ((Box{0, 0, 101, 80}), s.engine.scenes[0].viewport);
    EXPECT_FALSE(s.engine.scenes[0].bScissor);
    EXPECT_EQ(14, s.engine.m_nProjectionMode);   // left as the last frame left it
    EXPECT_EQ(kBackground, s.wnd.GetPixel(100, 79));
    // One scene pass, the drawers for survey 0, then the steering zones last.
    EXPECT_EQ((std::vector<std::string>{"DrawScene", "DrawFloorGrid", "DrawGridWalls",
                                        "DrawWellPathLocal 0", "DrawPrognosisLocal",
                                        "DrawWallLabels 1", "DrawDepthScale",
                                        "DrawSteeringZones"}),
              s.engine.calls);
}

// --- the order of the drawers within one viewport ---

namespace {

// Clears the trace, then calls the engine's own DrawScene by its qualified name, which skips
// virtual dispatch and Redraw's viewport setup, and returns only the drawer calls.
std::vector<std::string> SceneCalls(CTraceEngine& e)
{
    e.calls.clear();
    e.CExtOpenGl::DrawScene();
    return e.calls;
}

} // namespace

// Survey 0 gets the grid, walls and prognosis, with wall labels flagged 1; each later survey
// passes CheckSurveySpacing before its path, with labels flagged 0.
TEST(SceneOrder, LocalModeWithThreeSurveys)
{
    OffscreenScene s(10, 10);
    for (int i = 0; i < 3; ++i)
        s.engine.AddSurvey(nullptr, nullptr);
    s.engine.m_nCurrentSurvey = 2;
    EXPECT_EQ((std::vector<std::string>{
                  "DrawFloorGrid", "DrawGridWalls", "DrawWellPathLocal 0", "DrawPrognosisLocal",
                  "DrawWallLabels 1", "DrawDepthScale",
                  "CheckSurveySpacing 1", "DrawWellPathLocal 1", "DrawWallLabels 0",
                  "DrawDepthScale",
                  "CheckSurveySpacing 2", "DrawWellPathLocal 2", "DrawWallLabels 0",
                  "DrawDepthScale"}),
              SceneCalls(s.engine));
    // Although it was 2 before the pass, the current survey is back at 0 afterwards.
    EXPECT_EQ(0, s.engine.m_nCurrentSurvey);
}

TEST(SceneOrder, NtsModeWithTwoSurveys)
{
    OffscreenScene s(10, 10);
    s.engine.m_bLocalMode = 0;
    s.engine.AddSurvey(nullptr, nullptr);
    s.engine.AddSurvey(nullptr, nullptr);
    // In the other mode the NTS grid replaces the floor grid, and each later survey is placed with
    // PlaceNtsSurvey before its path.
    EXPECT_EQ((std::vector<std::string>{
                  "DrawNtsGrid", "SetupNtsGrid", "DrawGridWalls", "DrawWellPath 0",
                  "DrawPrognosisNts", "DrawWallLabels 1", "DrawDepthScale",
                  "CheckSurveySpacing 1", "PlaceNtsSurvey 1", "DrawWellPath 1",
                  "DrawWallLabels 0", "DrawDepthScale"}),
              SceneCalls(s.engine));
}

TEST(SceneOrder, DlsModeHandsTheViewportToTheDlsScene)
{
    OffscreenScene s(10, 10);
    s.engine.m_bDlsMode = 1;
    s.engine.m_bLocalMode = 1;   // the DLS flag wins here
    s.engine.AddSurvey(nullptr, nullptr);
    // The DLS scene replaces every other drawer.
    EXPECT_EQ((std::vector<std::string>{"DrawDlsScene"}), SceneCalls(s.engine));
}

TEST(SceneOrder, SpacingFailureStopsThePass)
{
    OffscreenScene s(10, 10);
    for (int i = 0; i < 3; ++i)
        s.engine.AddSurvey(nullptr, nullptr);
    // Spacing for survey 1 fails, so neither its path nor survey 2 is drawn.
    s.engine.nFailSpacingAt = 1;
    const auto calls = SceneCalls(s.engine);
    EXPECT_EQ((std::vector<std::string>{"DrawFloorGrid", "DrawGridWalls", "DrawWellPathLocal 0",
                                        "DrawPrognosisLocal", "DrawWallLabels 1",
                                        "DrawDepthScale", "CheckSurveySpacing 1"}),
              calls);
    // Even after the failed pass, the current survey is reset to 0.
    EXPECT_EQ(0, s.engine.m_nCurrentSurvey);
}

TEST(SceneOrder, MultiViewRunsTheSceneOncePerQuadrant)
{
    OffscreenScene s(60, 60);
    s.engine.AddSurvey(nullptr, nullptr);
    s.engine.Redraw(5);
    EXPECT_EQ(4, std::count(s.engine.calls.begin(), s.engine.calls.end(), "DrawScene"));
    EXPECT_EQ(4, std::count(s.engine.calls.begin(), s.engine.calls.end(), "DrawWellPathLocal 0"));
    // The scene and the path run once per quadrant, but the zones run only once.
    EXPECT_EQ(1, std::count(s.engine.calls.begin(), s.engine.calls.end(), "DrawSteeringZones"));
    // Zones follow the user-defined (last) quadrant's scene.
    EXPECT_EQ("DrawSteeringZones", s.engine.calls.back());
}

TEST(Lighting, SetupLightingTurnsOnOneLightTwoSided)
{
    OffscreenScene s(10, 10);
    // Lighting is off in a new context until SetupLighting turns it on.
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    s.engine.SetupLighting();
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLint twoSided = 0;
    // Two-sided lighting lights the back faces as well as the front.
    glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &twoSided);
    EXPECT_EQ(GL_TRUE, twoSided);
    GLfloat shininess = 0;
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    EXPECT_FLOAT_EQ(100.0f, shininess);
    GLfloat ambient[4] = {};
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    // Only the red component of the light's ambient colour is checked.
    EXPECT_FLOAT_EQ(0.2f, ambient[0]);
}
