// Grid walls, corner posts, wall labels, depth scale and the floor grid,
// rendered off-screen and read back as pixels and through feedback mode.
#include "PathsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using pathtest::Capture;
using pathtest::Captured;

namespace {

// An engine over an off-screen buffer with one survey and no database.
struct WallScene {
    explicit WallScene(int nSide = 400) : wnd(nSide, nSide)
    {
        bWindow = engine.SetWindow(&wnd);
        engine.m_pView = &wnd;
        pSurvey = engine.AddSurvey(nullptr, nullptr);
        engine.m_nCurrentSurvey = 0;
        engine.m_bFirstSurvey = 1;
    }
    ~WallScene() { GLMakeNoneCurrent(); }
    COffscreenGLWindow wnd;
    CExtOpenGl engine;
    CGL_Surveys* pSurvey = nullptr;
    bool bWindow = false;
};

// Datum depths and steps, with the depths the walls and the depth scale
// must show. Walls reach from the datum rounded to tens (hundreds above
// 1000, halves away from zero) up to 0; the scale counts down from the
// datum made whole.
struct DepthCase {
    const char* name;
    float fDatum;
    double dStep;
    double dVscale;
    double dDeepestWall;   // depth of the first wall line
    int nWallLines;
    int nDeepestLabel;
    int nLabels;
};

const DepthCase kDepthCases[] = {
    {"D2345Step100", 2345.0f, 100, 1, 2300, 24, 2345, 24},
    {"D1050Step100RoundsUp", 1050.0f, 100, 1, 1100, 12, 1050, 11},
    {"D1006UsesHundreds", 1006.0f, 100, 1, 1000, 11, 1006, 11},
    {"D994UsesTens", 994.0f, 100, 1, 990, 10, 994, 10},
    {"D1000", 1000.0f, 100, 1, 1000, 11, 1000, 11},
    {"D245Step10RoundsUp", 245.0f, 10, 1, 250, 26, 245, 25},
    {"D244_5FirstRoundingUp", 244.5f, 10, 1, 250, 26, 245, 25},
    {"D1845Step500Vscale2", 1845.0f, 500, 2, 1800, 4, 1845, 4},
    {"StepZero", 800.0f, 0, 1, 0, 0, 0, 0},
    {"StepNegative", 800.0f, -10, 1, 0, 0, 0, 0},
};

class WallDepths : public ::testing::TestWithParam<DepthCase> {};

TEST_P(WallDepths, WallLinesAndScaleAtTheirDepths)
{
    const DepthCase& c = GetParam();
    WallScene s;
    ASSERT_TRUE(s.bWindow);
    ASSERT_TRUE(GLInitFonts());
    CExtOpenGl& e = s.engine;
    e.m_fMaxTVD = c.fDatum;
    e.m_dblVscale = c.dVscale;
    e.m_bNorthWall = 1;
    s.pSurvey->m_dblScale = c.dStep;
    s.pSurvey->m_bScale = 1;
    s.pSurvey->m_dblOriginX = 100;
    s.pSurvey->m_flScaleEW = 30;
    const double D = c.fDatum;

    // Wall lines: at the heights of their depths, deepest first, across the
    // local frame.
    const Captured walls = Capture(false, [&] { e.DrawGridWalls(); });
    ASSERT_EQ(static_cast<size_t>(c.nWallLines), walls.lines.size());
    for (int k = 0; k < c.nWallLines; ++k) {
        SCOPED_TRACE(k);
        const double dDepth = c.dDeepestWall - k * c.dStep;
        const auto& l = walls.lines[k];
        EXPECT_NEAR((D - dDepth) * c.dVscale + 20.0, l.b1, 0.01);
        EXPECT_NEAR(l.b1, l.b2, 1e-6);
        EXPECT_NEAR(2500.0, l.a1, 0.01);
        EXPECT_NEAR(-2500.0, l.a2, 0.01);
    }

    // Depth scale: the same heights beside the start point, in the views
    // that show it.
    e.m_nViewType = 3;
    e.m_nProjectionMode = 12;
    const Captured scale = Capture(false, [&] { e.DrawDepthScale(); });
    ASSERT_EQ(static_cast<size_t>(c.nLabels), scale.texts.size());
    std::vector<std::string> expected;
    for (int k = 0; k < c.nLabels; ++k) {
        SCOPED_TRACE(k);
        const int nDepth = c.nDeepestLabel - static_cast<int>(k * c.dStep);
        expected.push_back(std::to_string(nDepth));
        EXPECT_NEAR((D - nDepth) * c.dVscale + 20.0, scale.texts[k].b, 0.01);
        EXPECT_NEAR(130.0, scale.texts[k].a, 0.01);
        EXPECT_EQ(static_cast<int>(expected.back().size()), scale.texts[k].nChars);
    }
    if (c.nLabels == 0)
        return;

    // The numbers themselves: the scale's pixels equal those of the
    // expected texts drawn at the same places.
    auto render = [&](const std::function<void()>& draw) {
        glViewport(0, 0, 400, 400);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-300, 500, -100, 2 * D + 200, -100000, 100000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw();
        glFinish();
        const unsigned char* p = s.wnd.GetBits();
        return std::vector<unsigned char>(p, p + 400 * 400 * 4);
    };
    e.m_fTextColor[0] = e.m_fTextColor[1] = e.m_fTextColor[2] = 1.0f;
    const auto drawn = render([&] { e.DrawDepthScale(); });
    const auto reference = render([&] {
        glColor3f(1, 1, 1);
        for (int k = 0; k < c.nLabels; ++k) {
            glRasterPos3f(130.0f, static_cast<float>((D - std::stoi(expected[k])) * c.dVscale + 20.0),
                          0.0f);
            GLDrawBitmapText(expected[k].c_str(), 7);
        }
    });
    EXPECT_GT(std::count(drawn.begin(), drawn.end(), 255), 100);
    EXPECT_TRUE(drawn == reference);
}

INSTANTIATE_TEST_SUITE_P(Datums, WallDepths, ::testing::ValuesIn(kDepthCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The walls as pixels: grey rows at the wall depths, nothing between.
TEST(WallPixels, GreyRowsAtTheWallDepths)
{
    WallScene s(200);
    ASSERT_TRUE(s.bWindow);
    CExtOpenGl& e = s.engine;
    e.m_fMaxTVD = 245.0f;
    e.m_bNorthWall = 1;
    s.pSurvey->m_dblScale = 10;

    // 300 m of height over 200 rows.
    glViewport(0, 0, 200, 200);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-3000, 3000, -20, 280, -100000, 100000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    e.DrawGridWalls();
    glFinish();

    std::vector<int> rows;
    for (int y = 0; y < 200; ++y) {
        const COLORREF px = s.wnd.GetPixel(100, y);
        if (px != RGB(0, 0, 0)) {
            EXPECT_EQ(RGB(128, 128, 128), px) << y;
            rows.push_back(y);
        }
    }
    // Depth 250 (the datum 245 rounded to 250) lies at height 15, depth 0
    // at 265; 300 units over 200 rows.
    ASSERT_EQ(26u, rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        const double y = 15.0 + 10.0 * k;
        EXPECT_NEAR((y + 20.0) * 200.0 / 300.0, rows[k] + 0.5, 1.0) << k;
    }
}

// Which walls and posts are drawn where, per coordinate mode.
struct FrameCase {
    const char* name;
    int bLocal, bDls, bMetric;
    double ext[4];
    double dBlockHeight, dWidthN, dWidthS;
    double zN, zS, xE, xW;
};

const FrameCase kFrameCases[] = {
    {"LocalMetric", 1, 0, 1, {0, 0, 0, 0}, 0, 0, 0, -2500, 2500, 2500, -2500},
    {"LocalImperial", 1, 0, 0, {0, 0, 0, 0}, 0, 0, 0, -7500, 7500, 7500, -7500},
    {"LocalWinsOverDls", 1, 1, 1, {-100, 200, 300, -400}, 0, 0, 0, -2600, 2800, 2700, -2900},
    {"DlsEdgesOnly", 0, 1, 1, {-2414.016, 2414.016, 2414.016, -3099.016}, 0, 0, 0, -2414.016,
     2414.016, 2414.016, -3099.016},
    // The NTS block narrows northward; the frame is a box round its south width.
    {"NtsBlock", 0, 0, 1, {-50, 60, 70, -80}, 2000, 1000, 1200, -1050, 1070, 660, -680},
};

class WallFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(WallFrame, WallsAndPostsOnTheFrame)
{
    const FrameCase& c = GetParam();
    WallScene s;
    ASSERT_TRUE(s.bWindow);
    CExtOpenGl& e = s.engine;
    e.m_bLocalMode = c.bLocal;
    e.m_bDlsMode = c.bDls;
    e.m_bMetric = c.bMetric;
    std::copy(std::begin(c.ext), std::end(c.ext), e.m_dblGridExtend);
    e.m_dblBlockHeight = c.dBlockHeight;
    e.m_dblBlockWidthN = c.dWidthN;
    e.m_dblBlockWidthS = c.dWidthS;
    e.m_fMaxTVD = 480.0f;   // walls at 480 rounded to 480: one line per 240
    s.pSurvey->m_dblScale = 240;
    e.m_bNorthWall = e.m_bSouthWall = e.m_bEastWall = e.m_bWestWall = 1;

    // Seen from above, each height draws north, south, east, west in turn.
    const double scale = c.bMetric || !c.bLocal ? 1.0 : 0.5;   // keep 7500 in view
    const Captured top = Capture(true, [&] {
        glScaled(scale, scale, scale);
        e.DrawGridWalls();
    });
    ASSERT_EQ(12u, top.lines.size());
    auto near = [&](double expected, double got) { return std::fabs(expected * scale - got) < 0.02; };
    for (size_t k = 0; k < 12; k += 4) {
        SCOPED_TRACE(k);
        const auto& n = top.lines[k];
        EXPECT_TRUE(near(c.xE, n.a1) && near(c.zN, n.b1) && near(c.xW, n.a2) && near(c.zN, n.b2));
        const auto& so = top.lines[k + 1];
        EXPECT_TRUE(near(c.xE, so.a1) && near(c.zS, so.b1) && near(c.xW, so.a2) &&
                    near(c.zS, so.b2));
        const auto& ea = top.lines[k + 2];
        EXPECT_TRUE(near(c.xE, ea.a1) && near(c.zS, ea.b1) && near(c.xE, ea.a2) &&
                    near(c.zN, ea.b2));
        const auto& we = top.lines[k + 3];
        EXPECT_TRUE(near(c.xW, we.a1) && near(c.zS, we.b1) && near(c.xW, we.a2) &&
                    near(c.zN, we.b2));
    }

    // Corner posts with only the north wall: its two ends, ground to top.
    e.m_bSouthWall = e.m_bEastWall = e.m_bWestWall = 0;
    e.m_bWallCorners = 1;
    const Captured front = Capture(false, [&] {
        glScaled(scale, scale, scale);
        e.DrawGridWalls();
    });
    std::vector<Captured::Line> posts;
    for (const auto& l : front.lines)
        if (std::fabs(l.b1 - l.b2) > 1.0)
            posts.push_back(l);
    ASSERT_EQ(2u, posts.size());
    EXPECT_TRUE(near(c.xE, posts[0].a1) && near(0, posts[0].b1) && near(500, posts[0].b2));
    EXPECT_TRUE(near(c.xW, posts[1].a1) && near(0, posts[1].b1) && near(500, posts[1].b2));
}

INSTANTIATE_TEST_SUITE_P(Modes, WallFrame, ::testing::ValuesIn(kFrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Compass labels around the floor grid's square, in the overhead viewports
// only and once per frame; the depth scale everywhere but the plan.
struct ViewCase {
    int nViewType, nProjectionMode;
    bool bLabels, bScale;
};

const ViewCase kViewCases[] = {
    {1, 16, true, false}, {2, 18, true, true},  {3, 12, false, true}, {4, 14, false, true},
    {5, 16, true, false}, {5, 18, true, true},  {5, 12, false, true}, {5, 14, false, true},
    {6, 18, true, true},  {6, 16, true, true},
};

class OverlayViews : public ::testing::TestWithParam<ViewCase> {};

TEST_P(OverlayViews, LabelsAndScaleInTheirViews)
{
    const ViewCase& c = GetParam();
    WallScene s;
    ASSERT_TRUE(s.bWindow);
    ASSERT_TRUE(GLInitFonts());
    CExtOpenGl& e = s.engine;
    e.m_strNorthLabel = "N";
    e.m_strSouthLabel = "S";
    e.m_strEastLabel = "E";
    e.m_strWestLabel = "W";
    e.m_Nx = 0, e.m_Ny = 100, e.m_Sx = 0, e.m_Sy = -150;
    e.m_Ex = 100, e.m_Ey = 0, e.m_Wx = -200, e.m_Wy = 0;
    s.pSurvey->m_bScale = 1;
    s.pSurvey->m_dblScale = 100;
    e.m_nViewType = c.nViewType;
    e.m_nProjectionMode = c.nProjectionMode;

    const Captured top = Capture(true, [&] {
        e.DrawFloorGrid();
        e.DrawWallLabels();
    });
    EXPECT_EQ(-2500.0f, e.m_fMinX);
    EXPECT_EQ(2500.0f, e.m_fMaxX);
    EXPECT_EQ(-2500.0f, e.m_fMinZ);
    EXPECT_EQ(2500.0f, e.m_fMaxZ);
    if (c.bLabels) {
        ASSERT_EQ(4u, top.texts.size());
        const double expected[4][2] = {{0, -2600}, {0, 2650}, {2600, 0}, {-2700, 0}};
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(expected[k][0], top.texts[k].a, 0.05) << k;
            EXPECT_NEAR(expected[k][1], top.texts[k].b, 0.05) << k;
        }
    } else {
        EXPECT_TRUE(top.texts.empty());
    }
    // Later surveys of the frame draw no labels.
    e.m_bFirstSurvey = 0;
    EXPECT_TRUE(Capture(true, [&] { e.DrawWallLabels(); }).texts.empty());

    // 500 m datum, step 100: 500, 400, ..., 0.
    const Captured scale = Capture(false, [&] { e.DrawDepthScale(); });
    EXPECT_EQ(c.bScale ? 6u : 0u, scale.texts.size());
}

INSTANTIATE_TEST_SUITE_P(Views, OverlayViews, ::testing::ValuesIn(kViewCases),
                         [](const auto& info) {
                             return "View" + std::to_string(info.param.nViewType) + "Mode" +
                                    std::to_string(info.param.nProjectionMode);
                         });

// The floor grid: an outline of the major width and ten by ten cells whose
// inner lines are drawn twice.
TEST(FloorGrid, OutlineAndCells)
{
    WallScene s;
    ASSERT_TRUE(s.bWindow);
    CExtOpenGl& e = s.engine;
    const Captured top = Capture(true, [&] { e.DrawFloorGrid(); });
    ASSERT_EQ(4u + 400u, top.lines.size());
    // The first cell: north-west corner, 500 m on a side.
    const auto& l = top.lines[4];
    EXPECT_NEAR(-2500, l.a1, 0.02);
    EXPECT_NEAR(-2500, l.b1, 0.02);
    EXPECT_NEAR(-2000, l.a2, 0.02);
    EXPECT_NEAR(-2500, l.b2, 0.02);
}

// Labels are drawn in the font's Latin-1 bytes: UTF-8 from the database
// becomes its byte, a bare Latin-1 byte passes, anything else is "?".
TEST(LabelText, Utf8BecomesLatin1)
{
    WallScene s(64);
    ASSERT_TRUE(s.bWindow);
    ASSERT_TRUE(GLInitFonts());
    CExtOpenGl& e = s.engine;
    e.m_fTextColor[0] = e.m_fTextColor[1] = e.m_fTextColor[2] = 1.0f;
    auto render = [&](const std::function<void()>& draw) {
        glViewport(0, 0, 64, 64);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 64, 0, 64, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        draw();
        glFinish();
        const unsigned char* p = s.wnd.GetBits();
        return std::vector<unsigned char>(p, p + 64 * 64 * 4);
    };
    auto reference = [&](const char* bytes) {
        return render([&] {
            glColor3f(1, 1, 1);
            glRasterPos3f(4, 20, 0);
            GLDrawBitmapText(bytes, 7);
        });
    };
    auto label = [&](const std::string& text) {
        return render([&] { e.DrawLabel(text, 4, 20, 0, 7); });
    };
    EXPECT_TRUE(label("45\xC2\xB0 \xC3\x89") == reference("45\xB0 \xC9"));
    EXPECT_TRUE(label("45\xB0") == reference("45\xB0"));
    EXPECT_TRUE(label("N\xCE\xB1") == reference("N?"));
    EXPECT_FALSE(label("45\xC2\xB0") == reference("45\xC2\xB0"));
}

} // namespace
