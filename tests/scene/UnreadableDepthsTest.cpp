// A depth a person cannot read (NULL, an empty text, "1500,0", "0x10",
// "12.5 m", "inf") is no depth on both drivers: a station without one is
// drawn nowhere and is never the path's start or end, the datum, the grid's
// extents or the camera's centre, wherever the database's sort or the
// stored order puts it; a formation top, a steering segment or a lithology
// interval without one is not drawn, rather than drawn at depth 0. A number
// with blanks around it (" 12.5 ") is read.
#include "SurveySetsFixture.h"

#include "data/DirSurveyPointSet.h"
#include "platform/gl/OffscreenWindow.h"
#include "scene/ExtOpenGl.h"
#include "scene/FormationTop.h"
#include "scene/LithInterval.h"
#include "scene/StationPlacement.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using tvtest::DbKind;

const char* const kUwi = "100010100101W500";

struct DepthCase {
    const char* name;
    tvtest::Value text;   // as written to the depth column; nullopt: NULL
    bool bReadable;
    // PostgreSQL's number columns take it (they refuse a text that is no
    // number, so such a text cannot be there).
    bool bPostgreSQL;
};

const DepthCase kCases[] = {
    {"NULL", std::nullopt, false, true},
    {"an empty text", std::string(""), false, false},
    {"a decimal comma", std::string("1500,0"), false, false},
    {"a hexadecimal number", std::string("0x10"), false, false},
    {"a number and its unit", std::string("12.5 m"), false, false},
    {"inf", std::string("inf"), false, true},
    {"blanks around a number", std::string(" 12.5 "), true, true},
};

enum class Grid { Dls, Nts, Local };
const Grid kGrids[] = {Grid::Dls, Grid::Nts, Grid::Local};

const char* GridName(Grid g)
{
    return g == Grid::Dls ? "DLS" : g == Grid::Nts ? "NTS" : "local";
}

// Vertical to 1000 m, then 1000 m east, a station every 50 m.
std::vector<tvtest::Station> Lateral()
{
    std::vector<tvtest::Station> out;
    for (double md = 0.0; md <= 2000.0; md += 50.0) {
        tvtest::Station s;
        s.md = md;
        s.tvd = std::min(md, 1000.0);
        s.east = s.verticalSection = std::max(0.0, md - 1000.0);
        s.inclination = md > 1000.0 ? 90.0 : 0.0;
        s.azimuth = 90.0;
        out.push_back(s);
    }
    return out;
}

std::string Num(double d)
{
    return std::to_string(d);
}

// What a frame makes of survey 0's stations.
struct Measured {
    double x0 = 0, z0 = 0, x1 = 0, z1 = 0;   // the path's start and end
    float fDatum = 0;
    float fMinX = 0, fMaxX = 0, fMinZ = 0, fMaxZ = 0;   // the grid's extents
    double extend[4] = {};
    std::vector<double> mds;                 // the stations placed
    std::vector<unsigned char> pixels;
};

class UnreadableDepths : public ::testing::TestWithParam<DbKind> {
protected:
    static constexpr int kSide = 160;

    // A fresh database of the kind with the lateral well, and an engine
    // drawing into an off-screen buffer; false when either is not there.
    bool Make()
    {
        engine.reset();
        conn.reset();
        db = tvtest::TestDatabase::Create(GetParam(), whyNot);
        if (!db)
            return false;
        conn = db->Connect(false);
        db->InsertWell(kUwi, "Lateral 1");
        db->InsertSurvey(kUwi, "SYSTEM", std::nullopt, std::string("90"));
        db->InsertSurveyPoints(kUwi, "SYSTEM", Lateral());
        wnd = std::make_unique<COffscreenGLWindow>(kSide, kSide);
        engine = std::make_unique<CExtOpenGl>();
        engine->m_pDatabase = conn.get();
        engine->m_pView = wnd.get();
        return engine->SetWindow(wnd.get());
    }
    void TearDown() override
    {
        engine.reset();
        GLMakeNoneCurrent();
    }

    // A station row of the well whose measured depth is text; 1900 m deep
    // and 300 m off in both directions unless it is read.
    void InsertStation(const tvtest::Value& text, bool bReadable)
    {
        const double d = bReadable ? 12.5 : 1900.0;
        const double off = bReadable ? 0.0 : 300.0;
        db->InsertRow("QX_DIRECTIONAL_SURVEY_POINT",
                      {{"UWI", std::string(kUwi)},
                       {"DIR_SURVEY_ID", std::string("SYSTEM")},
                       {"MEASURED_DEPTH", text},
                       {"TV_DEPTH", Num(d)},
                       {"DEVIATION_N", Num(off)},
                       {"DEVIATION_E", Num(off)},
                       {"VERTICAL_SECTION", Num(off)}});
    }

    // The well's stations again, with such a station stored before them,
    // another after them and, with bMiddle, one among them.
    void StoreAmongTheStations(const DepthCase& c, bool bMiddle = false)
    {
        db->Exec("DELETE FROM QX_DIRECTIONAL_SURVEY_POINT");
        InsertStation(c.text, c.bReadable);
        const std::vector<tvtest::Station> stations = Lateral();
        const std::size_t nHalf = bMiddle ? stations.size() / 2 : stations.size();
        db->InsertSurveyPoints(kUwi, "SYSTEM", {stations.begin(), stations.begin() + nHalf});
        if (bMiddle) {
            InsertStation(c.text, c.bReadable);
            db->InsertSurveyPoints(kUwi, "SYSTEM", {stations.begin() + nHalf, stations.end()});
        }
        InsertStation(c.text, c.bReadable);
    }

    // What New Survey does: the well read again, its deepest station the
    // datum, the land grids framed anew.
    CGL_Surveys* OpenWell(Grid grid)
    {
        CExtOpenGl& e = *engine;
        conn->ForgetSnapshots();
        e.ClearWellData();
        e.RemoveAllSurveys();
        e.m_bDlsMode = grid == Grid::Dls;
        e.m_bLocalMode = grid == Grid::Local;
        e.m_bShowTextMarkers = 0;
        e.m_bNorthWall = e.m_bEastWall = 1;
        for (double& d : e.m_dblGridExtend)
            d = 0.0;
        e.m_fMinZ = e.m_fMaxZ = e.m_fMinX = e.m_fMaxX = 0.0f;
        for (int row : {0, 2, 3})
            e.m_spins[row][2] = 60000.0f;
        CGL_Surveys* p = e.AddSurvey(OpenedSurvey(conn.get(), kUwi));
        p->m_dblVertSectionPlane = 90.0;
        p->m_nPointDisplay = 2;
        p->m_bScale = 0;
        p->m_bShowAzimuth = 0;
        p->m_dblScale = 250.0;
        p->SetDlsLocation(1, 1, 5, 1, 20.0f, 100.0f, 100.0f);
        p->SetNtsLocation(94, "A", 16, "H", 55, "D", "SE", 200.0f, 200.0f);
        p->m_fDeepestTVD = DeepestStation(*p->m_pPointSet, StationReach(1));
        e.SetDepthDatum();
        return p;
    }

    Measured Measure(Grid grid)
    {
        CGL_Surveys* p = OpenWell(grid);
        CExtOpenGl& e = *engine;
        e.Redraw(ViewType::Multi);
        Measured m;
        m.pixels.assign(wnd->GetBits(), wnd->GetBits() + 4 * kSide * kSide);
        m.x0 = p->m_dblOriginX;
        m.z0 = p->m_dblOriginZ;
        m.x1 = p->m_dblStationX;
        m.z1 = p->m_dblStationZ;
        m.fDatum = e.m_fMaxTVD;
        m.fMinX = e.m_fMinX;
        m.fMaxX = e.m_fMaxX;
        m.fMinZ = e.m_fMinZ;
        m.fMaxZ = e.m_fMaxZ;
        std::copy(std::begin(e.m_dblGridExtend), std::end(e.m_dblGridExtend), m.extend);
        for (const PathPoint& pt : p->m_pathGeometry.Points())
            m.mds.push_back(pt.md);
        return m;
    }

    bool Skipped(const DepthCase& c) const
    {
        return GetParam() == DbKind::PostgreSQL && !c.bPostgreSQL;
    }

    std::string whyNot;
    std::unique_ptr<tvtest::TestDatabase> db;
    std::unique_ptr<CDynaDatabase> conn;
    std::unique_ptr<COffscreenGLWindow> wnd;
    std::unique_ptr<CExtOpenGl> engine;
};

// The well drawn with such a station stored first and another stored
// last: the start and end, the datum, the grid's extents and the picture
// each camera centred on them takes are those of the well without them, in
// every grid mode (the NTS path walks the stations as stored, the others by
// depth, where SQLite sorts a NULL first and a text last, PostgreSQL a NULL
// last).
TEST_P(UnreadableDepths, AStationWithoutADepthChangesNothingDrawn)
{
    for (const DepthCase& c : kCases) {
        if (Skipped(c))
            continue;
        SCOPED_TRACE(c.name);
        if (!Make())
            GTEST_SKIP() << (db ? "no off-screen context" : whyNot);
        Measured before[3];
        for (int g = 0; g < 3; ++g)
            before[g] = Measure(kGrids[g]);
        ASSERT_FLOAT_EQ(before[0].fDatum, 1000.0f);

        StoreAmongTheStations(c);

        for (int g = 0; g < 3; ++g) {
            SCOPED_TRACE(GridName(kGrids[g]));
            const Measured after = Measure(kGrids[g]);
            const Measured& b = before[g];
            EXPECT_FLOAT_EQ(after.fDatum, b.fDatum) << "the datum";
            const long nAt12 = std::count(after.mds.begin(), after.mds.end(), 12.5);
            if (c.bReadable) {
                // Read, and placed where it lies: down the vertical part.
                EXPECT_EQ(nAt12, 2);
                EXPECT_EQ(after.mds.size(), b.mds.size() + 2);
                continue;
            }
            EXPECT_EQ(after.mds, b.mds) << "the stations placed";
            EXPECT_EQ(after.x0, b.x0) << "the start";
            EXPECT_EQ(after.z0, b.z0);
            EXPECT_EQ(after.x1, b.x1) << "the end";
            EXPECT_EQ(after.z1, b.z1);
            EXPECT_EQ(after.fMinX, b.fMinX) << "the grid's extents";
            EXPECT_EQ(after.fMaxX, b.fMaxX);
            EXPECT_EQ(after.fMinZ, b.fMinZ);
            EXPECT_EQ(after.fMaxZ, b.fMaxZ);
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(after.extend[k], b.extend[k]) << "grid extended " << k;
            // The cameras look at the middle of the start and end: every
            // view of the multi view shows the same picture.
            EXPECT_TRUE(after.pixels == b.pixels) << "the picture";
        }
    }
}

// Tops, segments and lithology intervals whose depth cannot be read are
// drawn nowhere, and a station without a depth is no part of the depth
// lookups they are placed by: the lists the scene draws from are those
// without them.
TEST_P(UnreadableDepths, TopsSegmentsAndLithologyWithoutADepthAreNotDrawn)
{
    auto insertTop = [&](const char* name, const tvtest::Value& md, const tvtest::Value& tvd) {
        db->InsertRow("QX_FORMATION", {{"UWI", std::string(kUwi)},
                                       {"FORMATION", std::string(name)},
                                       {"DISPLAY_TYPE", std::string("1")},
                                       {"SAMPLE_TOP_MD", md},
                                       {"SAMPLE_TOP_TVD", tvd}});
    };
    auto insertSegment = [&](const tvtest::Value& top, double base, double dThrow) {
        db->InsertRow("QX_SEGMENTS", {{"UWI", std::string(kUwi)},
                                      {"MD_TOP_DEPTH", top},
                                      {"MD_BASE_DEPTH", Num(base)},
                                      {"SEG_ANGLE", Num(90)},
                                      {"SEG_THROW", Num(dThrow)}});
    };
    auto insertInterval = [&](const tvtest::Value& top, const tvtest::Value& base, const char* rock) {
        db->InsertRow("QX_LITH_MAJOR_ROCK_TYPE", {{"UWI", std::string(kUwi)},
                                                  {"TOP_DEPTH", top},
                                                  {"BASE_DEPTH", base},
                                                  {"MAJOR_ROCK_TYPE", std::string(rock)}});
    };
    struct Loaded {
        std::vector<std::pair<float, float>> tops;
        std::vector<std::pair<float, float>> pairs;
        std::vector<std::pair<double, double>> column, strip;
    };
    auto load = [&]() {
        OpenWell(Grid::Local);
        CExtOpenGl& e = *engine;
        e.LoadFormationTops();
        e.LoadLithology(wnd.get());
        e.LoadSegments();
        Loaded l;
        // The tops a path draws: those with depths that read (one without
        // depths, at -10, lies above every station).
        for (const auto& top : e.m_arrFormationTops)
            if (!std::isnan(top->m_fMD) && !std::isnan(top->m_fTVD) && top->m_fMD != -10.0f)
                l.tops.emplace_back(top->m_fMD, top->m_fTVD);
        for (int k = 0; k < e.m_nZonePairs; ++k)
            l.pairs.emplace_back(e.m_fZonePairs[k][0], e.m_fZonePairs[k][1]);
        for (const auto& i : e.m_arrLithColumn)
            l.column.emplace_back(i->m_numTop.m_dValue, i->m_numBase.m_dValue);
        for (const auto& i : e.m_arrLithStrip)
            l.strip.emplace_back(i->m_numTop.m_dValue, i->m_numBase.m_dValue);
        return l;
    };

    for (const DepthCase& c : kCases) {
        if (Skipped(c))
            continue;
        SCOPED_TRACE(c.name);
        if (!Make())
            GTEST_SKIP() << (db ? "no off-screen context" : whyNot);
        insertTop("Viking", Num(1500), Num(1000));
        insertSegment(Num(1200), 1400, 0);
        insertSegment(Num(1400), 1800, 10);
        insertInterval(Num(100), Num(600), "ss");
        insertInterval(Num(600), Num(975), "sh");
        const Loaded before = load();
        ASSERT_EQ(before.tops.size(), 1u);
        ASSERT_EQ(before.pairs.size(), 4u);
        ASSERT_EQ(before.column.size(), 2u);

        // Each depth the table gives, and a top's TVD that does not read
        // (a NULL one reads 0, as stored tops may rely on); the stations
        // the depths are looked up along have such a station too.
        if (!c.bReadable)
            StoreAmongTheStations(c, true);
        insertTop("Cardium", c.text, Num(1900));
        if (c.text)
            insertTop("Belly River", Num(1600), c.text);
        insertSegment(c.text, 1900, 50);
        insertInterval(c.text, Num(1900), "ls");
        insertInterval(Num(975), c.text, "ls");
        const Loaded after = load();
        if (c.bReadable) {
            // The top at 12.5 m and the TVD 12.5 m read; the segment from
            // 12.5 m joins the profile; the intervals are placed.
            EXPECT_EQ(after.tops.size(), before.tops.size() + 2);
            EXPECT_GT(after.pairs.size(), before.pairs.size());
            EXPECT_EQ(after.column.size(), before.column.size() + 2);
            continue;
        }
        EXPECT_EQ(after.tops, before.tops) << "formation tops";
        EXPECT_EQ(after.pairs, before.pairs) << "the zone profile";
        EXPECT_EQ(after.column, before.column) << "the lithology column";
        EXPECT_EQ(after.strip, before.strip) << "the lithology strip";
    }
}

INSTANTIATE_TEST_SUITE_P(Db, UnreadableDepths, tvtest::AllKinds(), tvtest::KindName);

}  // namespace
