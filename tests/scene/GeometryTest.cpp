// Scene geometry on ordinary wells, rendered off-screen over real survey
// sets: pad wells in a correction township, laterals in the vertical
// section at every azimuth, zooms that keep the scene, hard-boundary texts
// at their lines, the first NTS frame, paths on a wall-line depth, absurd
// depths and steps, numbers that cannot be read, a well stored in feet on
// the metre-defined grid, and one vertical scale for the whole picture.
#include "PathsFixture.h"

#include "scene/FormationTop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

using pathtest::PathScene;
using pathtest::Project;
using pathtest::WindowPoint;

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kFeet = 1.0 / 0.3048;   // feet per metre
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);

// A well straight down to dDepth, then flat for dLength along dAzimuth, a
// station every dStep, in whatever unit the numbers are given.
std::vector<tvtest::Station> Lateral(double dDepth, double dLength, double dAzimuth,
                                     double dStep = 50.0)
{
    std::vector<tvtest::Station> out;
    for (double d = 0.0; d < dDepth; d += dStep) {
        tvtest::Station s;
        s.md = s.tvd = d;
        out.push_back(s);
    }
    const double a = dAzimuth * kPi / 180.0;
    for (double r = 0.0;; r = std::min(r + dStep, dLength)) {
        tvtest::Station s;
        s.md = dDepth + r;
        s.tvd = dDepth;
        s.north = std::round(r * std::cos(a) * 100.0) / 100.0;
        s.east = std::round(r * std::sin(a) * 100.0) / 100.0;
        s.inclination = 90.0;
        s.azimuth = dAzimuth;
        s.verticalSection = r;
        out.push_back(s);
        if (r >= dLength)
            break;
    }
    return out;
}

enum class Grid { Local, Dls, Nts };

// A square scene over a fresh well database, white behind, with its datum
// and coordinate mode.
struct GeometryScene : PathScene {
    GeometryScene(int nSide, double dDatum, Grid grid) : PathScene(nSide, nSide)
    {
        CExtOpenGl& e = *engine;
        e.m_fBGColor[0] = e.m_fBGColor[1] = e.m_fBGColor[2] = 1.0f;
        e.m_fMaxTVD = static_cast<float>(dDatum);
        e.m_bShowTextMarkers = 0;
        e.m_bShowWireFrame = 0;
        e.m_bLocalMode = grid == Grid::Local;
        e.m_bDlsMode = grid == Grid::Dls;
    }
    bool Ready() const { return bWindow && conn && conn->IsOpen(); }
};

// A well of the database drawn as plain lines of one pixel in one colour,
// without depth scale, tops or target line.
CGL_Surveys* ShowWell(PathScene& s, const std::string& uwi, COLORREF colour)
{
    CGL_Surveys* p = s.AddWell(uwi);
    p->m_dblColor[0] = GetRValue(colour) / 255.0;
    p->m_dblColor[1] = GetGValue(colour) / 255.0;
    p->m_dblColor[2] = GetBValue(colour) / 255.0;
    p->m_nPointDisplay = 2;
    p->m_flPointSize = 1.0;
    p->m_bScale = 0;
    p->m_bTops = 0;
    p->m_bShowAzimuth = 0;
    return p;
}

// The same, with the well put in the database first.
CGL_Surveys* AddWell(PathScene& s, const std::string& uwi,
                     const std::vector<tvtest::Station>& stations, COLORREF colour)
{
    s.db->InsertWellWithSurvey(uwi, uwi, stations);
    return ShowWell(s, uwi, colour);
}

// The colour found within a pixel of a window point, or white.
COLORREF ColourNear(const COffscreenGLWindow& wnd, WindowPoint w, COLORREF want)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = w.x + dx, y = w.y + dy;
            if (x >= 0 && y >= 0 && x < wnd.GetWidth() && y < wnd.GetHeight() &&
                wnd.GetPixel(x, y) == want)
                return want;
        }
    return kWhite;
}

int CountIn(const COffscreenGLWindow& wnd, int x0, int y0, int x1, int y1, COLORREF c)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += wnd.GetPixel(x, y) == c;
    return n;
}

// Pixels of one colour counted by column and by row.
struct Histogram {
    std::map<int, int> columns, rows;

    // The column or row holding the most, and how many.
    static std::pair<int, int> Most(const std::map<int, int>& m)
    {
        return *std::max_element(m.begin(), m.end(),
                                 [](auto a, auto b) { return a.second < b.second; });
    }
};

Histogram ColourHistogram(const COffscreenGLWindow& wnd, COLORREF c)
{
    Histogram h;
    for (int y = 0; y < wnd.GetHeight(); ++y)
        for (int x = 0; x < wnd.GetWidth(); ++x)
            if (wnd.GetPixel(x, y) == c) {
                ++h.columns[x];
                ++h.rows[y];
            }
    return h;
}

}  // namespace

// The demo pad: three wells 15 m apart in LSD 6-15-059-10W5, township 59
// being a correction township (685 m for range 10). The added wells are
// placed from the first by their latitude and longitude.
TEST(PadWells, SideBySideInTheirCorrectionTownship)
{
    GeometryScene s(400, 1000.0, Grid::Dls);
    ASSERT_TRUE(s.Ready());
    CExtOpenGl& e = *s.engine;
    e.m_bQuarterSection = 1;
    e.m_spins[0][2] = 8000.0f;   // 800 m across, 2 m a pixel

    const double east = 1.5 * 402.336 - 15.0, north = 1.5 * 402.336 - 10.0;
    double mLat = 0.0, mLong = 0.0;
    e.MetresPerDegree(54.1, &mLat, &mLong);
    const struct {
        const char* uwi;
        double dEast;   // metres east of the first well
        COLORREF colour;
    } wells[] = {{"100061505910W500", 0.0, kRed},
                 {"102061505910W500", 15.0, kGreen},
                 {"103061505910W500", 30.0, kBlue}};
    std::vector<CGL_Surveys*> surveys;
    for (const auto& w : wells) {
        CGL_Surveys* p = AddWell(s, w.uwi, Lateral(1000.0, 300.0, 0.0), w.colour);
        p->SetDlsLocation(59, 10, 5, 15, 0.0f, static_cast<float>(east + w.dEast),
                          static_cast<float>(north));
        p->m_location.m_dblDegN = 54.1;
        p->m_location.m_dblDegW = 115.5 - w.dEast / mLong;
        surveys.push_back(p);
    }

    e.Redraw(1);

    // The first well in its LSD, shifted with its township's row.
    EXPECT_NEAR(east - 402.336 - 685.0, surveys[0]->m_dblOriginX, 0.01);
    EXPECT_NEAR(-north, surveys[0]->m_dblOriginZ, 0.01);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(wells[i].uwi);
        EXPECT_NEAR(wells[i].dEast, surveys[i]->m_dblOriginX - surveys[0]->m_dblOriginX, 0.5);
        EXPECT_NEAR(0.0, surveys[i]->m_dblOriginZ - surveys[0]->m_dblOriginZ, 0.5);
        // 100 m north of the pad each lateral runs in its own colour where
        // its well is.
        const WindowPoint w = Project(surveys[0]->m_dblOriginX + wells[i].dEast, 20.0,
                                      surveys[0]->m_dblOriginZ - 100.0);
        EXPECT_EQ(wells[i].colour, ColourNear(*s.wnd, w, wells[i].colour))
            << "window point " << w.x << ", " << w.y;
    }
}

// A straight lateral in the vertical section is seen at its true length
// whatever its azimuth, always running to the right of its wellhead.
TEST(VerticalSection, LateralAtItsTrueLengthOnOneSide)
{
    for (double az : {0.0, 30.0, 45.0, 60.0, 90.0, 135.0, 180.0, 270.0, 300.0, 359.0}) {
        SCOPED_TRACE(testing::Message() << "azimuth " << az);
        GeometryScene s(400, 1000.0, Grid::Dls);
        ASSERT_TRUE(s.Ready());
        CExtOpenGl& e = *s.engine;
        e.m_spins[2][2] = 40000.0f;   // 4000 m across: 10 m a pixel
        e.m_spins[2][3] = 500.0f;
        CGL_Surveys* p = AddWell(s, "100010100101W500", Lateral(1000.0, 1000.0, az), kRed);
        p->m_dblVertSectionPlane = az;

        e.Redraw(3);

        // The wellhead's column holds the vertical part, the lateral's row
        // the flat part.
        const Histogram red = ColourHistogram(*s.wnd, kRed);
        ASSERT_FALSE(red.columns.empty());
        const int wellhead = Histogram::Most(red.columns).first;
        const int row = Histogram::Most(red.rows).first;
        int left = 400, right = -1;
        for (int x = 0; x < 400; ++x)
            if (s.wnd->GetPixel(x, row) == kRed) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        EXPECT_NEAR(100.0, right - left, 2.0) << "1000 m at 10 m a pixel";
        EXPECT_NEAR(wellhead, left, 1.0) << "the lateral runs to the right of its wellhead";
    }
}

// Whatever the zoom of the four cameras, each quadrant of the multi view
// shows the well.
TEST(Zoom, EveryViewKeepsShowingTheScene)
{
    for (float zoom : {-50000.0f, 0.0f, 1.0f, 60000.0f}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        GeometryScene s(400, 2000.0, Grid::Local);
        ASSERT_TRUE(s.Ready());
        CExtOpenGl& e = *s.engine;
        std::vector<tvtest::Station> vertical = Lateral(2000.0, 0.0, 0.0, 20.0);
        CGL_Surveys* p = AddWell(s, "100010100101W500", vertical, kRed);
        p->m_nPointDisplay = 1;   // a sphere at every station
        p->m_flPointSize = 30.0;
        for (int r = 0; r < 4; ++r)
            e.m_spins[r][2] = zoom;

        e.Redraw(5);

        const struct {
            const char* name;
            int x, y;
        } quadrants[] = {{"vertical section", 0, 0},
                         {"cross section", 200, 0},
                         {"plan", 0, 200},
                         {"user defined", 200, 200}};
        for (const auto& q : quadrants)
            EXPECT_GT(CountIn(*s.wnd, q.x, q.y, q.x + 200, q.y + 200, kRed), 0) << q.name;
    }
}

// The hard boundary over a 1.9 km lateral: each line where the boundary is,
// each text beside its line (a text at most 60 m from it).
TEST(HardBoundaryTexts, BesideTheirLines)
{
    struct Case {
        const char* name;
        int bDls;
        bool bMetres;
        double nsDistance;   // the DLS path measures from its last station,
                             // the NTS path from its wellhead
    };
    const Case cases[] = {{"DLS, latitude and longitude", 1, false, 600.0},
                          {"NTS, latitude and longitude", 0, false, 2500.0},
                          {"DLS, metres from the borehole", 1, true, 600.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeometryScene s(64, 1000.0, c.bDls ? Grid::Dls : Grid::Nts);
        ASSERT_TRUE(s.Ready());
        CExtOpenGl& e = *s.engine;
        CGL_Surveys* p = AddWell(s, "100010100101W500", Lateral(1000.0, 1900.0, 0.0), kRed);
        p->m_bShowHB = 1;
        p->m_location.m_dblDegN = 54.0;
        p->m_location.m_dblDegW = 115.0;
        p->m_dblOriginX = 300.0;   // where the NTS grid would put the wellhead
        p->m_dblOriginZ = -200.0;
        double mLat = 0.0, mLong = 0.0;
        e.MetresPerDegree(54.0, &mLat, &mLong);
        if (c.bMetres) {
            e.m_hardBoundary.m_dblLatDeg = 2500.0;   // 2.5 km north, 600 m east of the borehole
            e.m_hardBoundary.m_dblLatMin = -987.0;
            e.m_hardBoundary.m_dblLongDeg = 600.0;
        } else {
            e.m_hardBoundary.m_dblLatDeg = 54.0 + 2500.0 / mLat;
            e.m_hardBoundary.m_dblLongDeg = 115.0 - 600.0 / mLong;
        }
        e.m_nViewType = 1;
        e.m_nProjectionMode = 16;
        e.m_bFirstSurvey = 1;
        e.m_nCurrentSurvey = 0;

        const pathtest::Captured cap =
            pathtest::Capture(true, [&] { e.DrawWellPath(p->m_pPointSet.get(), false); });
        const double xWell = p->m_dblOriginX, zWell = p->m_dblOriginZ;
        EXPECT_NEAR(-1900.0, p->m_dblStationZ - zWell, 0.01);

        // The boundary lines: the longest lines, one east-west, one
        // north-south.
        std::vector<double> nsLines, ewLines;
        for (const auto& l : cap.lines) {
            if (std::fabs(l.a2 - l.a1) > 3000.0)
                nsLines.push_back(l.b1);
            else if (std::fabs(l.b2 - l.b1) > 3000.0)
                ewLines.push_back(l.a1);
        }
        ASSERT_FALSE(nsLines.empty());
        ASSERT_FALSE(ewLines.empty());
        for (double z : nsLines)
            EXPECT_NEAR(zWell - 2500.0, z, 1.0) << "the north-south limit 2.5 km north";
        for (double x : ewLines)
            EXPECT_NEAR(xWell + 600.0, x, 1.0) << "the east-west limit 600 m east";
        EXPECT_NEAR(c.nsDistance, p->m_dblToNSBoundary, 1.0);
        EXPECT_NEAR(600.0, p->m_dblToEWBoundary, 1.0);

        if (!GLInitFonts())
            continue;   // no display: no bitmap texts to read back
        ASSERT_FALSE(cap.texts.empty());
        for (const auto& t : cap.texts) {
            const bool bNearNS = std::fabs(t.b - nsLines.front()) <= 60.0;
            const bool bNearEW = std::fabs(t.a - ewLines.front()) <= 60.0;
            EXPECT_TRUE(bNearNS || bNearEW) << "a text at " << t.a << ", " << t.b;
        }
    }
}

// The first frame of an NTS well is the picture the next repaint gives:
// a lateral that leaves its block northwards has the block north of it from
// the first frame on.
TEST(NtsFirstFrame, EqualsTheSecond)
{
    GeometryScene s(300, 1000.0, Grid::Nts);
    ASSERT_TRUE(s.Ready());
    CExtOpenGl& e = *s.engine;
    e.m_spins[0][2] = 240000.0f;   // 24 km across
    CGL_Surveys* p = AddWell(s, "200D096H094A1600", Lateral(1000.0, 1000.0, 0.0), kRed);
    // d-96-H/94-A-16: the northernmost row of units, 650 m north of the
    // unit's south-east corner; the lateral crosses the block's north edge.
    p->SetNtsLocation(94, "A", 16, "H", 96, "D", "SE", 650.0f, 210.0f);

    e.Redraw(1);
    const std::vector<COLORREF> first = scenetest::AllPixels(*s.wnd);
    EXPECT_LT(e.m_dblGridExtend[0], 0.0) << "the block north of the first is drawn";
    EXPECT_LT(p->m_dblStationZ, -e.m_dblBlockHeight / 2.0) << "the path leaves its block";
    e.Redraw(1);
    EXPECT_TRUE(first == scenetest::AllPixels(*s.wnd)) << "the second frame differs from the first";
}

// A lateral at the depth of a wall line shows in front of it in the
// vertical section.
TEST(WallLines, NeverHideAPathAtTheirDepth)
{
    for (double tvd : {1500.0, 1450.0}) {   // on a wall line, and between two
        SCOPED_TRACE(tvd);
        GeometryScene s(400, 2000.0, Grid::Dls);
        ASSERT_TRUE(s.Ready());
        CExtOpenGl& e = *s.engine;
        e.m_bNorthWall = e.m_bSouthWall = e.m_bEastWall = e.m_bWestWall = 1;
        e.m_spins[2][2] = 40000.0f;   // 10 m a pixel
        e.m_spins[2][3] = static_cast<float>(2000.0 - tvd + 20.0);
        std::vector<tvtest::Station> stations = Lateral(tvd, 1000.0, 0.0);
        CGL_Surveys* p = AddWell(s, "100010100101W500", stations, kRed);
        p->m_dblScale = 100.0;

        e.Redraw(3);

        // The lateral's row, from its wellhead 100 pixels to the right.
        const WindowPoint head = Project(p->m_dblOriginX, 2000.0 - tvd + 20.0, p->m_dblOriginZ);
        int red = 0, grey = 0;
        for (int y = head.y - 1; y <= head.y + 1; ++y) {
            int n = 0;
            for (int x = head.x + 2; x < head.x + 98; ++x)
                n += s.wnd->GetPixel(x, y) == kRed;
            red = std::max(red, n);
        }
        EXPECT_GE(red, 95) << "the whole lateral shows";
        // The walls are still drawn: the line at depth 1500 crosses the
        // whole picture.
        const int wallRow = Project(p->m_dblOriginX, 520.0, p->m_dblOriginZ).y;
        for (int y = wallRow - 1; y <= wallRow + 1; ++y)
            grey = std::max(grey, CountIn(*s.wnd, 0, y, 400, y + 1, kGrey));
        EXPECT_GT(grey, 250);
    }
}

// Depth loops end whatever the datum and the step: the walls and the depth
// scale draw a bounded number of lines and numbers, and nothing for a datum
// that is no finite number.
TEST(DepthLoops, EndAndStayBounded)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double datum, step;
        int minLines, maxLines;   // per wall
    };
    const Case cases[] = {
        {"ordinary", 2345.0, 100.0, 24, 24},
        {"station at 1e12", 1e12, 100.0, 900, 1001},
        {"tiny step", 2345.0, 0.0001, 900, 1001},
        {"denormal step", 2345.0, 1e-320, 0, 1001},
        {"step 0", 2345.0, 0.0, 0, 0},
        {"datum beyond single precision", inf, 100.0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PathScene s(64, 64);
        ASSERT_TRUE(s.bWindow);
        CExtOpenGl& e = *s.engine;
        e.m_fMaxTVD = static_cast<float>(c.datum);
        e.m_bNorthWall = 1;
        e.m_nViewType = 3;
        e.m_nProjectionMode = 12;
        CGL_Surveys* p = e.AddSurvey(nullptr, nullptr);
        p->m_bScale = 1;
        p->m_dblScale = c.step;
        // A camera that sees every line the drawers send.
        const pathtest::Captured cap = pathtest::Capture(
            false,
            [&] {
                e.DrawGridWalls();
                e.DrawDepthScale();
            },
            2e12);
        const int nLines = static_cast<int>(cap.lines.size());
        EXPECT_GE(nLines, c.minLines);
        EXPECT_LE(nLines, c.maxLines);
        if (GLInitFonts()) {
            EXPECT_LE(static_cast<int>(cap.texts.size()), 1001);
            for (const auto& t : cap.texts)
                EXPECT_LE(t.nChars, 13) << "a depth number, never inf";
        }
    }
}

// A station at an absurd depth still leaves a picture: the frame ends and
// the grid shows in the plan and the sections.
TEST(DepthLoops, AbsurdStationStillDrawsTheRest)
{
    GeometryScene s(400, 1e12, Grid::Dls);
    ASSERT_TRUE(s.Ready());
    CExtOpenGl& e = *s.engine;
    std::vector<tvtest::Station> stations = Lateral(1000.0, 0.0, 0.0, 100.0);
    stations.back().tvd = 1e12;
    e.m_bNorthWall = e.m_bEastWall = 1;
    CGL_Surveys* p = AddWell(s, "100010100101W500", stations, kRed);
    p->m_bScale = 1;
    p->m_dblScale = 100.0;

    e.Redraw(5);

    EXPECT_GT(CountIn(*s.wnd, 0, 200, 200, 400, kGrey), 100) << "the plan shows the grid";
    EXPECT_GT(CountIn(*s.wnd, 0, 0, 200, 200, kGrey), 100) << "the section shows the grid";
}

// A station the scene cannot place (a damaged row far beyond any well's
// reach, or a depth or deviation whose number cannot be read: a word, an
// empty text, Inf or NaN as text, or an infinite value) is left out, in the
// stored order (NTS) and in depth order (DLS), where the database puts a
// measured depth that is no number last: the path breaks there, and the
// rest of the well, its start and end points, the scene's centre and its
// picture keep their true size. The datum is the deepest station placed,
// as New Survey works it out.
TEST(AbsurdStation, TheRestOfTheWellAtItsTrueSize)
{
    const struct {
        const char* name;
        int nPointDisplay;      // 1 spheres joined by lines, 2 lines only
        std::size_t nDamaged;   // index into the stations
        const char* column;
        const char* value;      // as SQL writes it
        double reach;   // where the path ends, metres east of its wellhead
        int gap;        // pixels of the lateral missing around the station
    } cases[] = {
        {"depth mid-lateral", 2, 30, "TV_DEPTH", "1e12", 1000.0, 10},
        {"depth mid-lateral, spheres", 1, 30, "TV_DEPTH", "1e12", 1000.0, 10},
        {"north at the last station", 2, 40, "DEVIATION_N", "-1e12", 950.0, 0},
        {"a word for a depth", 2, 30, "TV_DEPTH", "'abc'", 1000.0, 10},
        {"an empty measured depth", 2, 30, "MEASURED_DEPTH", "''", 1000.0, 10},
        {"Inf for the last east", 2, 40, "DEVIATION_E", "'Inf'", 950.0, 0},
        {"NaN for the last north", 1, 40, "DEVIATION_N", "'NaN'", 950.0, 0},
        {"an infinite measured depth", 2, 40, "MEASURED_DEPTH", "1e999", 950.0, 0},
        {"minus infinity for a depth", 2, 30, "TV_DEPTH", "-1e999", 1000.0, 10},
    };
    for (const auto& c : cases) {
        // The DLS path walks the stations in depth order (as the local one
        // does), the NTS path in stored order.
        for (Grid grid : {Grid::Dls, Grid::Nts}) {
            SCOPED_TRACE(std::string(c.name) + (grid == Grid::Dls ? ", DLS" : ", NTS"));
            // A measured depth that is no number puts the station last in
            // depth order: no gap shows where it was stored.
            const bool bLast = grid == Grid::Dls && std::string(c.column) == "MEASURED_DEPTH";
            GeometryScene s(400, 1000.0, grid);
            ASSERT_TRUE(s.Ready());
            CExtOpenGl& e = *s.engine;
            e.m_spins[2][2] = 40000.0f;   // 4000 m across: 10 m a pixel
            e.m_spins[2][3] = 500.0f;
            const std::vector<tvtest::Station> stations = Lateral(1000.0, 1000.0, 90.0, 50.0);
            ASSERT_EQ(stations.size(), 41u);
            const std::string uwi = "100010100101W500";
            s.db->InsertWellWithSurvey(uwi, uwi, stations);
            s.db->Exec(std::string("UPDATE QX_DIRECTIONAL_SURVEY_POINT SET ") + c.column + " = " +
                       c.value + " WHERE MEASURED_DEPTH = " +
                       std::to_string(stations[c.nDamaged].md));
            CGL_Surveys* p = ShowWell(s, uwi, kRed);
            if (grid == Grid::Nts)
                p->SetNtsLocation(94, "A", 16, "H", 55, "D", "SE", 200.0f, 200.0f);
            p->m_dblVertSectionPlane = 90.0;
            p->m_nPointDisplay = c.nPointDisplay;   // spheres of 1 m, lines 1 pixel wide

            e.Redraw(3);

            EXPECT_NEAR(p->m_dblStationX - p->m_dblOriginX, c.reach, 0.01) << "the end point";
            EXPECT_NEAR(p->m_dblStationZ, p->m_dblOriginZ, 0.01);
            // The camera looks at the middle of the stations placed.
            const WindowPoint middle =
                Project(p->m_dblOriginX + c.reach / 2.0, 500.0, p->m_dblOriginZ);
            EXPECT_NEAR(middle.x, 200, 2) << "the centre";
            // The vertical part 1000 m tall in the wellhead's column, the
            // lateral 1000 m long on its row (less the gap).
            const Histogram red = ColourHistogram(*s.wnd, kRed);
            ASSERT_FALSE(red.columns.empty()) << "the well is drawn";
            EXPECT_NEAR(Histogram::Most(red.columns).second, 100, 3) << "1000 m down at 10 m a pixel";
            const int row = Histogram::Most(red.rows).first;
            int left = 400, right = -1, n = 0;
            for (int x = 0; x < 400; ++x)
                if (s.wnd->GetPixel(x, row) == kRed) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    ++n;
                }
            EXPECT_NEAR(right - left, c.reach / 10.0, 2.0);
            EXPECT_NEAR(right - left + 1 - n, bLast ? 0 : c.gap, 2.0) << "the gap where the station was";
        }
    }
}

// A well whose database gives feet sits in its DLS section at its true
// size: 1000 m east of a wellhead 100 m into the quarter section.
TEST(FeetDatabase, WellInItsSectionAtTrueSize)
{
    const double depth = 1132.0 * kFeet, reach = 1000.0 * kFeet;
    GeometryScene s(400, depth, Grid::Dls);
    ASSERT_TRUE(s.Ready());
    CExtOpenGl& e = *s.engine;
    e.m_bMetric = 0;
    e.m_spins[0][2] = 80000.0f;   // 8000 ft across: 20 ft a pixel
    CGL_Surveys* p = AddWell(s, "100013305810W500", Lateral(depth, reach, 90.0, 100.0), kRed);
    p->SetDlsLocation(58, 10, 5, 33, 0.0f, 100.0f, 100.0f);

    e.Redraw(1);

    // In feet: the wellhead 502.336 m from the section's west edge.
    const double west = -804.672 * kFeet, eastEdge = 804.672 * kFeet;
    EXPECT_NEAR((100.0 - 402.336) * kFeet, p->m_dblOriginX, 0.01);
    EXPECT_NEAR(p->m_dblOriginX + reach, p->m_dblStationX, 0.01);
    // The picture: section edges where a mile lies, the lateral's end where
    // 1502.336 m of it lie.
    const double z = p->m_dblOriginZ;
    const WindowPoint w = Project(west, 0.0, z + 300.0), ee = Project(eastEdge, 0.0, z + 300.0);
    EXPECT_EQ(kGrey, ColourNear(*s.wnd, w, kGrey));
    EXPECT_EQ(kGrey, ColourNear(*s.wnd, ee, kGrey));
    const WindowPoint head = Project(p->m_dblOriginX, 0.0, z);
    int end = -1;
    for (int x = head.x; x < 400; ++x)
        if (ColourNear(*s.wnd, {x, head.y}, kRed) == kRed)
            end = x;
    EXPECT_NEAR(1502.336 / 1609.344, double(end - w.x) / double(ee.x - w.x), 0.015);

    // An NTS block in feet too.
    e.m_nCurrentSurvey = 0;
    p->SetNtsLocation(94, "A", 16, "H", 96, "D", "SE", 650.0f, 210.0f);
    e.DrawNtsGrid(0.0f, 0.0f);
    const double widthFeet = e.m_dblBlockWidthN, originFeet = p->m_dblOriginX;
    e.m_bMetric = 1;
    e.DrawNtsGrid(0.0f, 0.0f);
    EXPECT_NEAR(e.m_dblBlockWidthN * kFeet, widthFeet, 1e-6);
    EXPECT_NEAR(p->m_dblOriginX * kFeet, originFeet, 1e-3);
}

// One vertical scale for the whole picture, in every coordinate mode: at
// scales 1, 2 and 5 the path stretches by the scale, and the depth-scale
// number, the wall line, the formation-top marker and the path's stations
// of one depth stand on one row. The cross section looks north at a well
// that goes down to 500 m, runs 300 m east and goes on down to 1000 m;
// its camera, set to look at depth 500, keeps looking there at each scale.
TEST(VerticalScale, OneScaleForTheWholePicture)
{
    constexpr COLORREF kTopGreen = RGB(0, 230, 0);   // the marker's (0, 0.9, 0)
    std::vector<tvtest::Station> stations;
    for (double md = 0.0; md <= 1300.0; md += 50.0) {
        tvtest::Station st;
        st.md = md;
        st.tvd = md <= 500.0 ? md : md <= 800.0 ? 500.0 : md - 300.0;
        st.east = md <= 500.0 ? 0.0 : md <= 800.0 ? md - 500.0 : 300.0;
        stations.push_back(st);
    }

    for (Grid grid : {Grid::Local, Grid::Dls, Grid::Nts}) {
        const char* name = grid == Grid::Local ? "local" : grid == Grid::Dls ? "DLS" : "NTS";
        SCOPED_TRACE(name);
        GeometryScene s(400, 1000.0, grid);
        ASSERT_TRUE(s.Ready());
        CExtOpenGl& e = *s.engine;
        e.m_fTextColor[0] = e.m_fTextColor[1] = 0.0f;
        e.m_fTextColor[2] = 1.0f;   // depth numbers and top labels blue
        e.m_bNorthWall = 1;
        e.m_spins[3][2] = 60000.0f;   // 6000 units across: 15 a pixel
        e.m_spins[3][3] = 520.0f;     // the height of depth 500 at scale 1
        CGL_Surveys* p = AddWell(s, "100013305810W500", stations, kRed);
        if (grid == Grid::Dls)
            p->SetDlsLocation(58, 10, 5, 33, 0.0f, 100.0f, 100.0f);
        if (grid == Grid::Nts)
            p->SetNtsLocation(94, "A", 16, "H", 55, "D", "SE", 200.0f, 200.0f);
        p->m_bScale = 1;
        p->m_dblScale = 250.0;   // walls and numbers at 1000, 750, 500, 250, 0
        p->m_flScaleEW = -1500.0f;
        p->m_bTops = 1;
        p->m_dblLogTopEW = -700.0;   // the top's marker to the west
        auto top = std::make_unique<FormationTop>();
        top->m_strLabel = "Mid";
        top->m_fMD = 500.0f;
        top->m_fTVD = 500.0f;
        top->m_strUWI = "100013305810W500";
        e.m_arrFormationTops.push_back(std::move(top));

        for (double scale : {1.0, 2.0, 5.0}) {
            SCOPED_TRACE(testing::Message() << "vertical scale " << scale);
            e.m_dblVscale = scale;
            e.Redraw(4);   // the first frame at this scale

            const double x0 = p->m_dblOriginX, z0 = p->m_dblOriginZ;
            auto rowOf = [&](double dDepth) {
                return Project(x0, (1000.0 - dDepth) * scale + 20.0, z0).y;
            };
            auto columnOf = [&](double dEast) { return Project(x0 + dEast, 20.0, z0).x; };
            EXPECT_NEAR(200, rowOf(500.0), 1) << "the camera looks at depth 500";

            // The rows holding a colour in a band of columns; their middle
            // row and extent.
            auto rows = [&](double dEast0, double dEast1, COLORREF c, int y0, int y1) {
                std::vector<int> out;
                for (int y = std::max(0, y0); y <= std::min(399, y1); ++y)
                    if (CountIn(*s.wnd, columnOf(dEast0), y, columnOf(dEast1), y + 1, c) > 0)
                        out.push_back(y);
                return out;
            };
            auto middle = [](const std::vector<int>& v) {
                return v.empty() ? -1000.0 : (v.front() + v.back()) / 2.0;
            };

            // The whole path, from the wellhead to 1000 m: the scale times
            // 1000 m at 15 units a pixel.
            const std::vector<int> path = rows(-100.0, 400.0, kRed, 0, 399);
            ASSERT_FALSE(path.empty());
            EXPECT_NEAR(1000.0 * scale / 15.0, path.back() - path.front(), 2.0);
            EXPECT_GT(path.front(), 0) << "the foot of the well in the frame";
            EXPECT_LT(path.back(), 399) << "the wellhead in the frame";

            // Depth 500: the path's flat part, the wall line, the top's
            // marker and the bottom of the number "500" on one row.
            const int y500 = rowOf(500.0);
            const double dStations = middle(rows(130.0, 170.0, kRed, y500 - 10, y500 + 10));
            const double dWall = middle(rows(-1100.0, -750.0, kGrey, y500 - 4, y500 + 4));
            const double dTop = middle(rows(-600.0, -100.0, kTopGreen, y500 - 4, y500 + 4));
            const std::vector<int> number = rows(-1500.0, -1100.0, kBlue, y500 - 4, y500 + 4);
            const double dNumber = number.empty() ? -1000.0 : number.front();
            EXPECT_NEAR(y500, dStations, 1.0) << "the stations at depth 500";
            EXPECT_NEAR(dStations, dWall, 2.0) << "the wall line at 500";
            EXPECT_NEAR(dStations, dTop, 2.0) << "the formation top at 500";
            EXPECT_NEAR(dStations, dNumber, 2.0) << "the depth number 500";
        }
    }
}
