// Where a station lands in the scene, per coordinate mode: the wellhead of
// each survey, later surveys placed from survey 0, the township correction
// applied once, a database in feet on grids defined in metres, and the
// depth mapping.
#include "scene/ExtOpenGl.h"
#include "scene/StationPlacement.h"

#include <gtest/gtest.h>

namespace {

constexpr double kFeet = 1.0 / 0.3048;   // feet per metre

struct PlacementCase {
    const char* name;
    PathMode mode;
    int bMetric;
    int bQuarter;
    int nTwn;              // township of the placed survey (59: a correction township)
    bool bLater;           // placed as survey 1 behind survey 0
    double east, north;    // DLS location within the section, metres
    double offNS, offEW;   // offsets from survey 0, metres (west positive)
    double s0x, s0z;       // survey 0's start point
    // A station at TVD 900, 30 north and 40 east of its wellhead, datum 1000,
    // vertical scale 2 (which every mode applies):
    double x, y, z;
};

// Township 59, range 10: 685 m (2250 ft) west. Quarter sections put the
// wellhead east - 402.336, -north; whole sections east - 804.672,
// 804.672 - north.
const PlacementCase kCases[] = {
    {"NtsFirstFromItsOrigin", PathMode::Nts, 1, 1, 58, false, 0, 0, 0, 0, 500, -600,
     500 + 40, (1000 - 900) * 2 + 20, -600 - 30},
    {"NtsLaterFromSurveyZero", PathMode::Nts, 1, 1, 58, true, 0, 0, 100, 50, 500, -600,
     500 - 50 + 40, 220, -600 - 100 - 30},
    {"NtsLaterInFeet", PathMode::Nts, 0, 1, 58, true, 0, 0, 100, 50, 500, -600,
     500 - 50 * kFeet + 40, 220, -600 - 100 * kFeet - 30},
    {"DlsQuarter", PathMode::Dls, 1, 1, 58, false, 100, 200, 0, 0, 0, 0,
     100 - 402.336 + 40, (1000 - 900) * 2 + 20, -200 - 30},
    {"DlsWholeSection", PathMode::Dls, 1, 0, 58, false, 100, 200, 0, 0, 0, 0,
     100 - 804.672 + 40, 220, 804.672 - 200 - 30},
    {"DlsCorrectionTownship", PathMode::Dls, 1, 1, 59, false, 100, 200, 0, 0, 0, 0,
     100 - 402.336 - 685 + 40, 220, -200 - 30},
    // Survey 0's start point already carries the correction: a later survey
    // 15 m east of it is 15 m east, not 685 m further west.
    {"DlsLaterInCorrectionTownship", PathMode::Dls, 1, 1, 59, true, 130, 200, 0.5, -15,
     -987.336, -200, -987.336 + 15 + 40, 220, -200 - 0.5 - 30},
    // North-south from survey 0, east-west from its own location (and its
    // township's correction).
    {"DlsLaterEastWestOwnLocation", PathMode::Dls, 1, 1, 59, true, 130, 200, 120, 0, 1000,
     -500, 130 - 402.336 - 685 + 40, 220, -500 - 120 - 30},
    {"DlsInFeet", PathMode::Dls, 0, 1, 58, false, 100, 200, 0, 0, 0, 0,
     (100 - 402.336) * kFeet + 40, 220, -200 * kFeet - 30},
    {"DlsCorrectionInFeet", PathMode::Dls, 0, 1, 59, false, 100, 200, 0, 0, 0, 0,
     (100 - 402.336) * kFeet - 2250 + 40, 220, -200 * kFeet - 30},
    {"DlsLaterInFeet", PathMode::Dls, 0, 1, 59, true, 0, 0, 10, -30, 700, -800,
     700 + 30 * kFeet + 40, 220, -800 - 10 * kFeet - 30},
    {"LocalAtTheOrigin", PathMode::Local, 1, 1, 59, true, 100, 200, 10, 10, 700, -800,
     40, 220, -30},
};

class StationPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(StationPlacement, StationLandsWhereItsWellIs)
{
    const PlacementCase& c = GetParam();
    CExtOpenGl gl;
    gl.m_bMetric = c.bMetric;
    gl.m_bQuarterSection = c.bQuarter;
    gl.m_bLocalMode = c.mode == PathMode::Local;
    gl.m_bDlsMode = c.mode == PathMode::Dls;
    gl.m_fMaxTVD = 1000.0f;
    gl.m_dblVscale = 2.0;
    gl.m_fLsdSize = 402.336f;
    gl.m_fSectionSize = 1609.344f;
    EXPECT_EQ(c.mode, PathModeOf(gl));

    CGL_Surveys* p0 = gl.AddSurvey(nullptr, nullptr);
    p0->m_dblOriginX = c.s0x;
    p0->m_dblOriginZ = c.s0z;
    CGL_Surveys* p = c.bLater ? gl.AddSurvey(nullptr, nullptr) : p0;
    p->SetDlsLocation(c.nTwn, 10, 5, 15, 0.0f, static_cast<float>(c.east),
                      static_cast<float>(c.north));
    p->m_dblOffsetNS = c.offNS;
    p->m_dblOffsetEW = c.offEW;
    gl.m_nCurrentSurvey = c.bLater ? 1 : 0;
    gl.SetTownshipOffset(c.nTwn);   // as the path drawer does before it walks

    const ScenePoint at =
        PlaceStation(StationFrameOf(gl, gl.m_nCurrentSurvey, c.mode), 900.0, 30.0, 40.0);
    EXPECT_NEAR(c.x, at.x, 1e-3);
    EXPECT_NEAR(c.y, at.y, 1e-9);
    EXPECT_NEAR(c.z, at.z, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Modes, StationPlacement, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StationPlacementUnits, TownshipCorrectionInTheScenesUnit)
{
    CExtOpenGl gl;
    CGL_Surveys* p = gl.AddSurvey(nullptr, nullptr);
    p->m_location.m_nRange = 10;
    EXPECT_TRUE(gl.SetTownshipOffset(59));
    EXPECT_EQ(685, gl.m_nTownshipOffset);
    gl.m_bMetric = 0;
    EXPECT_TRUE(gl.SetTownshipOffset(59));
    EXPECT_EQ(2250, gl.m_nTownshipOffset);   // 225 feet per range
    EXPECT_FALSE(gl.SetTownshipOffset(58));
    EXPECT_EQ(0, gl.m_nTownshipOffset);
}

}  // namespace
