// Well paths rendered off-screen in the plan view: the path's pixels follow
// the stations' north/east shape, the prognosis well is drawn in black, and
// depth texts fall on the stations the counting rule names.
#include "PathsFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>

using pathtest::PathScene;
using pathtest::Project;
using pathtest::WindowPoint;

namespace {

constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr COLORREF kPathColour = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr double kPi = 3.14159265358979;

void SetUpPlanScene(CExtOpenGl& e, double dMaxTVD)
{
    e.m_fBGColor[0] = e.m_fBGColor[1] = e.m_fBGColor[2] = 1.0f;
    e.m_fTextColor[0] = 0.0f;
    e.m_fTextColor[1] = 0.0f;
    e.m_fTextColor[2] = 1.0f;
    e.m_fMaxTVD = static_cast<float>(dMaxTVD);
    e.m_bShowTextMarkers = 0;
    // Plan view about 1400 m across.
    e.m_spins[0][2] = 14000.0f;
}

double MaxTVD(const std::vector<tvtest::Station>& stations)
{
    double d = 0;
    for (const auto& s : stations)
        d = std::max(d, s.tvd);
    return d;
}

// A J well of nStations 30 m apart heading north-east, in the database and
// in a scene set up for the plan view over it; its stations.
std::vector<tvtest::Station> InsertJWell(PathScene& s, int nStations = 60)
{
    const auto stations = tvtest::JWell(nStations, 30.0, 45.0);
    s.db->InsertWellWithSurvey("100010100101W500", "Demo 1", stations);
    SetUpPlanScene(*s.engine, MaxTVD(stations));
    return stations;
}

// Near a line of the local floor grid (every 500 m).
bool NearFloorGridLine(double x, double z)
{
    auto near = [](double v) {
        const double r = std::fmod(std::fabs(v), 500.0);
        return r < 20.0 || r > 480.0;
    };
    return near(x) || near(z);
}

struct PlanCase {
    const char* name;
    int bDls;
    int nPointDisplay;   // 1 spheres, 2 lines only
    double dPointSize;
};

const PlanCase kPlanCases[] = {
    {"LocalLines", 0, 2, 3.0},
    {"LocalSpheres", 0, 1, 20.0},
    {"DlsLines", 1, 2, 9.0},
};

class PlanViewPath : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanViewPath, PixelsFollowTheStations)
{
    const PlanCase& c = GetParam();
    PathScene s(300, 300);
    ASSERT_TRUE(s.bWindow);
    ASSERT_TRUE(s.conn && s.conn->IsOpen());
    const auto stations = InsertJWell(s);

    CExtOpenGl& e = *s.engine;
    e.m_bLocalMode = c.bDls ? 0 : 1;
    e.m_bDlsMode = c.bDls;
    e.m_bShowWireFrame = 0;
    CGL_Surveys* p = s.AddWell("100010100101W500");
    p->m_dblColor[0] = 1.0;
    p->m_dblColor[1] = 0.0;
    p->m_dblColor[2] = 0.0;
    p->m_nPointDisplay = c.nPointDisplay;
    p->m_flPointSize = c.dPointSize;
    p->SetDlsLocation(58, 10, 5, 33, 0.0f, 150.0f, 250.0f);

    e.Redraw(1);
    ASSERT_EQ(1, p->m_bExtentsDone);

    // The stations' own placement: the start point plus east, minus north.
    const double x0 = p->m_dblOriginX - stations.front().east;
    const double z0 = p->m_dblOriginZ + stations.front().north;
    auto place = [&](const tvtest::Station& st) {
        return std::array<double, 3>{x0 + st.east, e.m_fMaxTVD - st.tvd + 20.0, z0 - st.north};
    };
    // Wide lines leave notches where two segments meet, so the lines are
    // probed halfway along each segment; a sphere covers its station.
    std::vector<std::array<double, 3>> probes;
    for (size_t i = 0; i < stations.size(); ++i) {
        const auto b = place(stations[i]);
        if (c.nPointDisplay == 1) {
            probes.push_back(b);
        } else if (i > 0) {
            const auto a = place(stations[i - 1]);
            if (std::hypot(b[0] - a[0], b[2] - a[2]) > 10.0)
                probes.push_back({(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2});
        }
    }
    ASSERT_GT(probes.size(), 30u);
    for (const auto& pt : probes) {
        SCOPED_TRACE(testing::Message() << "x " << pt[0] << " z " << pt[2]);
        const WindowPoint w = Project(pt[0], pt[1], pt[2]);
        ASSERT_TRUE(w.x >= 0 && w.x < 300 && w.y >= 0 && w.y < 300);
        EXPECT_EQ(kPathColour, s.wnd->GetPixel(w.x, w.y));

        // 250 m to the side of the path, across its azimuth.
        const double a = 45.0 * kPi / 180.0;
        const double xo = pt[0] + 250.0 * std::cos(a), zo = pt[2] + 250.0 * std::sin(a);
        const WindowPoint wo = Project(xo, 0.0, zo);
        if (wo.x < 0 || wo.x >= 300 || wo.y < 0 || wo.y >= 300)
            continue;
        const COLORREF off = s.wnd->GetPixel(wo.x, wo.y);
        EXPECT_NE(kPathColour, off);
        if (!c.bDls && !NearFloorGridLine(xo, zo)) {
            EXPECT_EQ(kBackground, off);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PlanViewPath, ::testing::ValuesIn(kPlanCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The prognosis well of the first well: found by its UWI (quoted, even with
// a quote inside), drawn in black, and never taken as the path's extent.
TEST(PrognosisWell, DrawnInBlackWithoutTouchingTheSurvey)
{
    PathScene s(300, 300);
    ASSERT_TRUE(s.bWindow);
    ASSERT_TRUE(s.conn && s.conn->IsOpen());
    const std::string uwi = "100/01-01-001-01W5/0'Q";
    const auto stations = tvtest::JWell(60, 30.0, 45.0);
    const auto plan = tvtest::JWell(60, 30.0, 135.0);
    s.db->InsertWellWithSurvey(uwi, "O'Brien 1", stations);
    s.db->InsertSurvey(uwi, "PLAN", std::string("y"));
    s.db->InsertSurveyPoints(uwi, "PLAN", plan);

    CExtOpenGl& e = *s.engine;
    SetUpPlanScene(e, std::max(MaxTVD(stations), MaxTVD(plan)));
    CGL_Surveys* p = s.AddWell(uwi);
    p->m_nPointDisplay = 2;
    p->m_flPointSize = 3.0;

    e.Redraw(1);
    EXPECT_EQ(0, pathtest::CountPixels(*s.wnd, kBlack));
    const double sx = p->m_dblStationX, sz = p->m_dblStationZ;
    EXPECT_NEAR(stations.back().east, sx, 1e-9);
    EXPECT_NEAR(-stations.back().north, sz, 1e-9);

    p->m_bShowPrognosis = 1;
    e.Redraw(1);
    EXPECT_EQ(sx, p->m_dblStationX);
    EXPECT_EQ(sz, p->m_dblStationZ);
    // Halfway along each segment of the plan, away from the well's own path.
    int nBlack = 0;
    for (size_t i = 1; i < plan.size(); ++i) {
        const auto& a = plan[i - 1];
        const auto& b = plan[i];
        if (a.md < 600.0)
            continue;
        SCOPED_TRACE(b.md);
        const WindowPoint w = Project((a.east + b.east) / 2, e.m_fMaxTVD - (a.tvd + b.tvd) / 2 + 20.0,
                                     -(a.north + b.north) / 2);
        if (w.x < 0 || w.x >= 300 || w.y < 0 || w.y >= 300)
            continue;
        EXPECT_EQ(kBlack, s.wnd->GetPixel(w.x, w.y));
        ++nBlack;
    }
    EXPECT_GT(nBlack, 15);
}

// Depth texts: every tenth station in the DLS and local modes, from the
// eleventh on in the NTS mode; only in the plan viewports.
struct TextCase {
    const char* name;
    int nMode;   // 0 local, 1 DLS, 2 NTS
    int nStations;
    int nViewType;
    int nProjectionMode;
    int nTexts;
};

const TextCase kTextCases[] = {
    {"LocalTenStations", 0, 10, 1, 16, 1},
    {"LocalNineStations", 0, 9, 1, 16, 0},
    {"DlsTwentyFive", 1, 25, 5, 16, 2},
    {"NtsTenStations", 2, 10, 1, 16, 0},
    {"NtsElevenStations", 2, 11, 1, 16, 1},
    {"NtsTwentyOne", 2, 21, 1, 16, 2},
    {"LocalFlyView", 0, 10, 6, 18, 1},
    {"NtsFlyView", 2, 11, 6, 18, 0},
    {"LocalSectionQuadrant", 0, 10, 5, 12, 0},
    {"LocalUserView", 0, 10, 2, 18, 0},
};

class DepthTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(DepthTexts, OnTheStationsTheCountNames)
{
    const TextCase& c = GetParam();
    PathScene s(64, 64);
    ASSERT_TRUE(s.bWindow);
    ASSERT_TRUE(s.conn && s.conn->IsOpen());
    ASSERT_TRUE(GLInitFonts());
    std::vector<tvtest::Station> stations;
    for (int i = 0; i < c.nStations; ++i)
        stations.push_back({i * 100.0, i * 100.0, i * 1.0, i * 2.0, 0, 0, 0});
    s.db->InsertWellWithSurvey("100010100101W500", "Demo 1", stations);

    CExtOpenGl& e = *s.engine;
    e.m_bLocalMode = c.nMode == 0;
    e.m_bDlsMode = c.nMode == 1;
    e.m_fMaxTVD = 3000.0f;
    CGL_Surveys* p = s.AddWell("100010100101W500", c.nMode == 2 ? "MEASURED_DEPTH ASC" : "");
    p->m_nPointDisplay = 2;
    p->m_flPointSize = 1.0;
    s.SetViewport(c.nViewType, c.nProjectionMode);

    auto texts = [&](bool bPrognosis) {
        return pathtest::Capture(false, [&] { e.DrawWellPath(p->m_pPointSet.get(), bPrognosis); })
            .texts;
    };
    const auto drawn = texts(false);
    ASSERT_EQ(static_cast<size_t>(c.nTexts), drawn.size());
    for (size_t k = 0; k < drawn.size(); ++k) {
        // Beside every tenth station (from the eleventh in the NTS mode),
        // reading "<md>MD,<tvd>TVD".
        const int nStation = c.nMode == 2 ? 10 * static_cast<int>(k + 1)
                                          : 10 * static_cast<int>(k + 1) - 1;
        const std::string strText = std::to_string(nStation * 100) + "MD," +
                                    std::to_string(nStation * 100) + "TVD";
        const double x0 = c.nMode == 1 ? -402.336 : 0.0;   // a quarter section's LSD
        EXPECT_NEAR(x0 + nStation * 2.0 + 30.0, drawn[k].a, 0.05);
        EXPECT_NEAR(3000.0 - nStation * 100.0 + 20.0, drawn[k].b, 0.05);
        EXPECT_EQ(static_cast<int>(strText.size()), drawn[k].nChars);
    }

    // Switched off, or for a prognosis well, there are none.
    e.m_bShowTextMarkers = 0;
    EXPECT_TRUE(texts(false).empty());
    e.m_bShowTextMarkers = 1;
    EXPECT_TRUE(texts(true).empty());
}

INSTANTIATE_TEST_SUITE_P(Counting, DepthTexts, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Formation tops beside the path at their depths, and the target-azimuth
// text, per coordinate mode.
struct OverlayCase {
    const char* name;
    int nMode;        // 0 local, 1 DLS, 2 NTS
    double dShiftX;   // where the mode puts the wellhead's x
    double dAzimuthReach;   // how far along the azimuth the text sits
};

const OverlayCase kOverlayCases[] = {
    {"Local", 0, 0.0, 500.0},
    {"Dls", 1, -402.336, 500.0},
    {"Nts", 2, 0.0, 15.0},   // half the last station's vertical section
};

class PathOverlays : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(PathOverlays, TopsAndTargetAzimuth)
{
    const OverlayCase& c = GetParam();
    PathScene s(64, 64);
    ASSERT_TRUE(s.bWindow);
    ASSERT_TRUE(s.conn && s.conn->IsOpen());
    ASSERT_TRUE(GLInitFonts());
    const std::vector<tvtest::Station> stations = {
        {0, 0, 0, 0, 0, 0, 0}, {100, 100, 0, 10, 0, 0, 10},
        {200, 200, 0, 20, 0, 0, 20}, {300, 300, 0, 30, 0, 0, 30}};
    s.db->InsertWellWithSurvey("100010100101W500", "Demo 1", stations);

    CExtOpenGl& e = *s.engine;
    e.m_bLocalMode = c.nMode == 0;
    e.m_bDlsMode = c.nMode == 1;
    e.m_fMaxTVD = 1000.0f;
    e.m_dblVscale = 2.0;
    e.m_bShowTextMarkers = 0;
    CGL_Surveys* p = s.AddWell("100010100101W500", c.nMode == 2 ? "MEASURED_DEPTH ASC" : "");
    p->m_nPointDisplay = 2;
    p->m_flPointSize = 1.0;
    p->m_bShowAzimuth = 1;
    p->m_dblLogTopEW = 50.0;
    p->m_dblLogTopNS = 40.0;
    auto addTop = [&](const char* label, float md, float tvd, const char* uwi) {
        auto top = std::make_unique<FormationTop>();
        top->m_strLabel = label;
        top->m_fMD = md;
        top->m_fTVD = tvd;
        top->m_strUWI = uwi;
        e.m_arrFormationTops.push_back(std::move(top));
    };
    addTop("Alpha", 200, 190, "100010100101w500");   // at a station: twice
    addTop("Beta", 150, 150, "100020100101W500");    // another well's
    addTop("Gamma", 250, 240, "100010100101W500");
    s.SetViewport(1, 16);

    const auto texts =
        pathtest::Capture(false, [&] { e.DrawWellPath(p->m_pPointSet.get(), false); }).texts;
    ASSERT_EQ(4u, texts.size());
    // At the vertical scale 2, in every mode.
    auto height = [&](double tvd) { return (1000.0 - tvd) * 2.0 + 20.0; };
    // Alpha at the 200 m station and again at the 300 m one, then Gamma.
    const double expected[3][3] = {{20, 190, 5}, {30, 190, 5}, {30, 240, 5}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(c.dShiftX + expected[k][0] + 50.0, texts[k].a, 0.05);
        EXPECT_NEAR(height(expected[k][1]), texts[k].b, 0.05);
        EXPECT_EQ(static_cast<int>(expected[k][2]), texts[k].nChars);
    }
    // "Target Azimuth" north of the wellhead, at height 50.
    EXPECT_NEAR(c.dShiftX, texts[3].a, 0.05);
    EXPECT_NEAR(50.0, texts[3].b, 0.05);
    EXPECT_EQ(14, texts[3].nChars);
    const auto above =
        pathtest::Capture(true, [&] { e.DrawWellPath(p->m_pPointSet.get(), false); }).texts;
    ASSERT_EQ(4u, above.size());
    EXPECT_NEAR(-c.dAzimuthReach, above[3].b, 0.05);

    // No tops for a prognosis well, and no target line outside the
    // overhead viewports.
    EXPECT_TRUE(
        pathtest::Capture(false, [&] { e.DrawWellPath(p->m_pPointSet.get(), true); }).texts.empty());
    s.SetViewport(3, 12);
    EXPECT_EQ(3u,
              pathtest::Capture(false, [&] { e.DrawWellPath(p->m_pPointSet.get(), false); }).texts.size());
}

INSTANTIATE_TEST_SUITE_P(Modes, PathOverlays, ::testing::ValuesIn(kOverlayCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The multi view's dividers are one pixel wide whatever the lines drawn
// before them left: the local mode draws its paths 15 pixels wide, and the
// next frame's dividers do not take that width (nor does the first frame
// after the measuring pass differ from the next).
TEST(MultiViewDividers, OnePixelWideAfterAFifteenPixelPath)
{
    constexpr int kSide = 300;
    constexpr COLORREF kDivider = RGB(1, 0, 0);
    PathScene s(kSide, kSide);
    ASSERT_TRUE(s.bWindow);
    ASSERT_TRUE(s.conn && s.conn->IsOpen());
    InsertJWell(s);
    CExtOpenGl& e = *s.engine;
    e.m_bLocalMode = 1;
    CGL_Surveys* p = s.AddWell("100010100101W500");
    p->m_dblColor[0] = 1.0;
    p->m_dblColor[1] = p->m_dblColor[2] = 0.0;
    p->m_nPointDisplay = 2;
    p->m_bTops = 0;

    std::vector<COLORREF> frames[2];
    for (auto& frame : frames) {
        e.Redraw(5);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                frame.push_back(s.wnd->GetPixel(x, y));
        // The path was drawn, 15 pixels wide.
        EXPECT_GT(scenetest::CountPixels(*s.wnd, kPathColour), 15 * 20);
        // Two lines across the square, a pixel wide (what the quadrants draw
        // over them aside).
        const int nDivider = scenetest::CountPixels(*s.wnd, kDivider);
        EXPECT_GT(nDivider, kSide);
        EXPECT_LE(nDivider, 2 * kSide);
    }
    EXPECT_TRUE(frames[0] == frames[1]) << "the second frame is the first again";
}

// Stations beside the viewport are left out of the drawing, but the walk
// still ends with the line width, colour and normal that drawing them
// would have left: later drawers (lit lines) inherit them. The same walk
// under a camera that sees every station, one that sees only the first few
// and one that sees none leaves the same state: the width and colour of
// its last drawing call.
struct LeftOutCase {
    const char* name;
    int nPointDisplay;
    int nStations;   // 60: a depth text on the last station; 65: none
    float fLastWidth;
    float lastRgb[3];
};

class PathLeftOut : public ::testing::TestWithParam<LeftOutCase> {};

TEST_P(PathLeftOut, LeavesTheStateOfAWholeWalk)
{
    const LeftOutCase& c = GetParam();
    PathScene s(300, 300);
    ASSERT_TRUE(s.bWindow);
    ASSERT_TRUE(s.conn && s.conn->IsOpen());
    InsertJWell(s, c.nStations);
    CExtOpenGl& e = *s.engine;
    e.m_bShowTextMarkers = 1;
    e.m_bLocalMode = 1;
    e.m_bShowWireFrame = 1;
    CGL_Surveys* p = s.AddWell("100010100101W500");
    p->m_dblColor[0] = 1.0;
    p->m_dblColor[1] = 0.0;
    p->m_dblColor[2] = 0.0;
    p->m_nPointDisplay = c.nPointDisplay;
    p->m_flPointSize = 7.0;
    p->m_bTops = 0;
    e.Redraw(1);
    e.SetupLighting();   // lit lines are shaded with the normal in force
    s.SetViewport(1, 16);

    struct State {
        float fWidth;
        float colour[4];
        float normal[3];
    };
    auto walk = [&](double dHalf, float fAside) {
        glViewport(0, 0, 300, 300);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-dHalf, dHalf, -dHalf, dHalf, -100000.0, 100000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
        glTranslatef(fAside, 0.0f, 0.0f);
        // Another frame's state, which a walk must not leave behind.
        glLineWidth(9.0f);
        glColor3f(0.3f, 0.6f, 0.9f);
        glNormal3f(1.0f, 0.0f, 0.0f);
        e.m_primitives.BeginFrame();
        e.m_nCurrentSurvey = 0;
        e.DrawWellPathLocal(p->m_pPointSet.get(), false);
        State st{};
        glGetFloatv(GL_LINE_WIDTH, &st.fWidth);
        glGetFloatv(GL_CURRENT_COLOR, st.colour);
        glGetFloatv(GL_CURRENT_NORMAL, st.normal);
        return st;
    };
    // The first walk draws every station (and a sphere, whose last normal
    // is then known).
    const State whole = walk(20000.0, 0.0f);
    // About 100 m around the wellhead: the rest of the path is beside it.
    const WindowPoint last = Project(p->m_dblStationX, 0.0, p->m_dblStationZ);
    const State part = walk(50.0, 0.0f);
    const WindowPoint lastNow = Project(p->m_dblStationX, 0.0, p->m_dblStationZ);
    ASSERT_TRUE(last.x >= 0 && last.x < 300);
    ASSERT_FALSE(lastNow.x >= -50 && lastNow.x < 350 && lastNow.y >= -50 && lastNow.y < 350);

    // Far to the west: nothing of the path is drawn.
    const State none = walk(50.0, 100000.0f);
    EXPECT_NE(9.0f, whole.fWidth);
    EXPECT_EQ(c.fLastWidth, whole.fWidth);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(c.lastRgb[i], whole.colour[i]) << i;
    for (const State* pSeen : {&part, &none}) {
        EXPECT_EQ(whole.fWidth, pSeen->fWidth);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(whole.colour[i], pSeen->colour[i]) << i;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(whole.normal[i], pSeen->normal[i]) << i;
    }
}

const LeftOutCase kLeftOutCases[] = {
    // The depth text's black leader line, 2 wide.
    {"LinesEndingWithADepthText", 2, 60, 2.0f, {0.0f, 0.0f, 0.0f}},
    // The path's lines, 15 wide in the local mode.
    {"LinesEndingWithSegments", 2, 65, 15.0f, {1.0f, 0.0f, 0.0f}},
    // The line to the last sphere, 1 wide.
    {"Spheres", 1, 65, 1.0f, {1.0f, 0.0f, 0.0f}},
};

void PrintTo(const LeftOutCase& c, std::ostream* os)
{
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(Walks, PathLeftOut, ::testing::ValuesIn(kLeftOutCases),
                         [](const auto& info) { return std::string(info.param.name); });
