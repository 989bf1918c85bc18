// The measuring pass of the path drawers: start and end points per
// coordinate mode, read from real stations, and what a frame's measuring
// leaves in the grid extents.
#include "PathsFixture.h"

#include <gtest/gtest.h>

using pathtest::PathScene;

namespace {

// Three stations stored out of measured-depth order.
const std::vector<tvtest::Station> kStations = {
    {100, 100, 3, 4, 0, 0, 0},
    {300, 290, 40, 30, 0, 0, 50},
    {200, 198, 15, 10, 0, 0, 18},
};

enum Mode { Local, Dls, Nts };

struct MeasureCase {
    const char* name;
    Mode mode;
    bool bEmpty;           // the survey has no stations
    int nSurvey;           // 0, or 1 behind a survey 0 at (s0x, s0z)
    const char* sort;      // the order the set was opened in
    int bQuarter;
    int nTwn;
    double dEast, dNorth;  // DLS location
    double s0x, s0z;       // survey 0's start point
    double dPresetX, dPresetZ;   // the measured survey's start point before
    double dOffsetNS, dOffsetEW;
    double ox, oz;         // start point after
    double ex, ez;         // end point after
};

// x = E - 402.336 + east (quarter sections) or E - 804.672 + east; township
// 59 is a correction township: range 10 moves it 685 m west.
const MeasureCase kCases[] = {
    {"LocalSortsByDepth", Local, false, 0, "MEASURED_DEPTH DESC", 1, 58, 0, 0, 0, 0, 0, 0, 0, 0,
     4, -3, 30, -40},
    {"LocalEmpty", Local, true, 0, "", 1, 58, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1},
    {"LocalLaterSurveyKeepsOrigin", Local, false, 1, "", 1, 58, 0, 0, 0, 0, 900, 900, 0, 0, 900,
     900, 30, -40},
    {"DlsQuarter", Dls, false, 0, "", 1, 58, 100, 200, 0, 0, 0, 0, 0, 0, 4 - 302.336, -203,
     30 - 302.336, -240},
    {"DlsWholeSection", Dls, false, 0, "", 0, 58, 100, 200, 0, 0, 0, 0, 0, 0, 4 - 704.672,
     604.672 - 3, 30 - 704.672, 604.672 - 40},
    {"DlsCorrectionTownship", Dls, false, 0, "", 1, 59, 100, 200, 0, 0, 0, 0, 0, 0,
     4 - 302.336 - 685, -203, 30 - 302.336 - 685, -240},
    {"DlsOffsetNSZeroEWGiven", Dls, false, 1, "", 1, 58, 100, 200, 1000, -500, 0, 0, 0, 250,
     4 - 250 + 1000, -203, 30 - 250 + 1000, -240},
    {"DlsOffsetNSGivenEWZero", Dls, false, 1, "", 1, 58, 100, 200, 1000, -500, 0, 0, 120, 0,
     4 - 302.336, -500 - 123, 30 - 302.336, -500 - 160},
    {"DlsEmpty", Dls, true, 0, "", 1, 58, 100, 200, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1},
    {"NtsWalksInOpenedOrder", Nts, false, 0, "MEASURED_DEPTH DESC", 1, 58, 0, 0, 0, 0, 1000,
     -2000, 0, 0, 1000, -2000, 1004, -2003},
    {"NtsLaterSurveyFromSurveyZero", Nts, false, 1, "MEASURED_DEPTH ASC", 1, 58, 0, 0, 1000,
     -2000, 0, 0, 100, 50, 0, 0, 30 - 50 + 1000, -2000 - 140},
};

class MeasuringPass : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(MeasuringPass, StoresStartAndEndPoints)
{
    const MeasureCase& c = GetParam();
    PathScene s(16, 16);
    ASSERT_TRUE(s.conn && s.conn->IsOpen());
    s.db->InsertWellWithSurvey("100010100101W500", "Demo 1",
                               c.bEmpty ? std::vector<tvtest::Station>{} : kStations);

    CExtOpenGl& e = *s.engine;
    e.m_bLocalMode = c.mode == Local;
    e.m_bDlsMode = c.mode == Dls;
    e.m_bQuarterSection = c.bQuarter;
    if (c.nSurvey == 1) {
        CGL_Surveys* p0 = e.AddSurvey(nullptr, nullptr);
        p0->m_dblOriginX = c.s0x;
        p0->m_dblOriginZ = c.s0z;
    }
    CGL_Surveys* p = s.AddWell("100010100101W500", c.sort);
    p->m_dblOriginX = c.dPresetX;
    p->m_dblOriginZ = c.dPresetZ;
    p->SetDlsLocation(c.nTwn, 10, 5, 33, 0.0f, static_cast<float>(c.dEast),
                      static_cast<float>(c.dNorth));
    p->m_dblOffsetNS = c.dOffsetNS;
    p->m_dblOffsetEW = c.dOffsetEW;

    e.m_nCurrentSurvey = c.nSurvey;
    e.m_bFirstSurvey = c.nSurvey == 0;
    e.m_bExtentsPass = 1;
    e.DrawWellPath(p->m_pPointSet.get(), false);
    e.m_bExtentsPass = 0;

    EXPECT_EQ(1, p->m_bExtentsDone);
    EXPECT_NEAR(c.ox, p->m_dblOriginX, 1e-3);
    EXPECT_NEAR(c.oz, p->m_dblOriginZ, 1e-3);
    EXPECT_NEAR(c.ex, p->m_dblStationX, 1e-3);
    EXPECT_NEAR(c.ez, p->m_dblStationZ, 1e-3);
    if (c.mode == Dls) {
        EXPECT_EQ(402.336f, e.m_fLsdSize);
        EXPECT_EQ(1609.344f, e.m_fSectionSize);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, MeasuringPass, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeasuringPassGuards, NothingWithoutAnOpenSetOrSurvey)
{
    PathScene s(16, 16);
    ASSERT_TRUE(s.conn && s.conn->IsOpen());
    s.db->InsertWellWithSurvey("100010100101W500", "Demo 1", kStations);
    CExtOpenGl& e = *s.engine;

    // The placeholder survey of a display without a well: no sets at all.
    CGL_Surveys* pEmpty = e.AddSurvey(nullptr, nullptr);
    e.m_bExtentsPass = 1;
    e.DrawWellPathLocal(nullptr, false);
    EXPECT_EQ(0, pEmpty->m_bExtentsDone);

    // A point set that was never opened is not re-opened without a filter.
    CDirSurveyPointSet unopened;
    unopened.m_pDatabase = s.conn.get();
    e.DrawWellPathLocal(&unopened, false);
    EXPECT_FALSE(unopened.IsOpen());
    EXPECT_EQ(0, pEmpty->m_bExtentsDone);

    // A current survey beyond the list.
    CGL_Surveys* p = s.AddWell("100010100101W500");
    e.m_nCurrentSurvey = 2;
    e.DrawWellPath(p->m_pPointSet.get(), false);
    EXPECT_EQ(0, p->m_bExtentsDone);
    e.m_nCurrentSurvey = 0;
}

// A frame measures survey 0 before it draws; the floor grid then widens the
// grid extents to its square even with no land grid.
class FrameMeasure : public ::testing::TestWithParam<int> {};

TEST_P(FrameMeasure, RedrawMeasuresAndFloorGridWidensExtents)
{
    const int bMetric = GetParam();
    PathScene s(64, 64);
    ASSERT_TRUE(s.bWindow);
    ASSERT_TRUE(s.conn && s.conn->IsOpen());
    s.db->InsertWellWithSurvey("100010100101W500", "Demo 1", kStations);
    CExtOpenGl& e = *s.engine;
    e.m_bMetric = bMetric;
    for (double& d : e.m_dblGridExtend)
        d = 77.0;
    CGL_Surveys* p = s.AddWell("100010100101W500");

    e.Redraw(1);

    EXPECT_EQ(1, p->m_bExtentsDone);
    EXPECT_NEAR(4, p->m_dblOriginX, 1e-9);
    EXPECT_NEAR(-3, p->m_dblOriginZ, 1e-9);
    EXPECT_NEAR(30, p->m_dblStationX, 1e-9);
    EXPECT_NEAR(-40, p->m_dblStationZ, 1e-9);
    for (double d : e.m_dblGridExtend)
        EXPECT_EQ(0.0, d);
    const float a = bMetric ? 2500.0f : 7500.0f;
    EXPECT_EQ(-a, e.m_fMinX);
    EXPECT_EQ(a, e.m_fMaxX);
    EXPECT_EQ(-a, e.m_fMinZ);
    EXPECT_EQ(a, e.m_fMaxZ);
}

INSTANTIATE_TEST_SUITE_P(Units, FrameMeasure, ::testing::Values(1, 0),
                         [](const auto& info) {
                             return std::string(info.param ? "Metric" : "Imperial");
                         });

} // namespace
