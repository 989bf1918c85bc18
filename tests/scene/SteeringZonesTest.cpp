// Steering zones over real record sets: the depth interpolations over
// stations, the segment profile, and the zone ribbons drawn off-screen.
#include "SteeringFixture.h"

#include "platform/msgbox/MessageBox.h"
#include "scene/StationColumns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

using steertest::Feedback;
using steertest::SteerScene;

namespace {

constexpr double kPi = 3.1415926535;

double SinDeg(double d)
{
    return std::sin(d * kPi / 180.0);
}

// ---------------------------------------------------------------------------
// Depth interpolations

enum class Fn { VertSection, Tvd, Interpolate };

struct DepthCase {
    const char* uwi;
    Fn fn;
    double md;
    double expected;
};

// Well A starts below the wellhead (first station at MD 100), well B at it.
const DepthCase kDepthCases[] = {
    {"100A", Fn::VertSection, 100, 7},      // exactly at the first station
    {"100A", Fn::VertSection, 50, -1},      // above the first station
    {"100A", Fn::VertSection, 750, 57},
    {"100A", Fn::VertSection, 1000, 107},
    {"100A", Fn::VertSection, 1250, 307},
    {"100A", Fn::VertSection, 2000, 1007},
    {"100A", Fn::VertSection, 2100, -1},    // below the last station
    {"100B", Fn::VertSection, 50, 25},
    {"100A", Fn::Tvd, 50, 50},              // between the wellhead and the first station
    {"100A", Fn::Tvd, -10, -10},            // a negative depth comes back
    {"100A", Fn::Tvd, 750, 725},
    {"100A", Fn::Tvd, 2000, 1300},
    {"100A", Fn::Tvd, 2500, 1300},          // beyond the last station: its TVD
    {"100B", Fn::Tvd, 150, 150},
    {"100A", Fn::Interpolate, 50, 0},
    {"100A", Fn::Interpolate, 300, 7},
    {"100A", Fn::Interpolate, 750, 57},
    {"100A", Fn::Interpolate, 2500, 0},
    {"100B", Fn::Interpolate, 50, 0},       // the interval from MD 0 does not count
    {"100B", Fn::Interpolate, 150, 100},
};

class DepthInterpolation : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!scene.Ready())
            GTEST_SKIP() << "no SQLite test database or off-screen context";
        scene.db->InsertWellWithSurvey(
            "100A", "A", steertest::Stations({{100, 100, 7}, {500, 500, 7}, {1000, 950, 107},
                                               {1500, 1200, 507}, {2000, 1300, 1007}}));
        scene.db->InsertWellWithSurvey(
            "100B", "B", steertest::Stations({{0, 0, 0}, {100, 100, 50}, {200, 200, 150}}));
        scene.AddWell("100A");
        scene.AddWell("100B");
    }

    SteerScene scene;
};

TEST_F(DepthInterpolation, TableOfDepths)
{
    CExtOpenGl& gl = *scene.engine;
    for (const DepthCase& c : kDepthCases) {
        // The table's well is survey 0; the vertical section reads the
        // current survey, the other two survey 0.
        if (gl.m_arrSurveys[0]->m_pSurveySet->m_strUWI != c.uwi)
            std::swap(gl.m_arrSurveys[0], gl.m_arrSurveys[1]);
        gl.m_nCurrentSurvey = 0;
        double got = 0;
        switch (c.fn) {
        case Fn::VertSection: got = gl.VertSectionAtMd(c.md); break;
        case Fn::Tvd: got = gl.MdToTvd(c.md); break;
        case Fn::Interpolate: got = gl.InterpolateDepth(c.md); break;
        }
        EXPECT_NEAR(c.expected, got, 1e-9)
            << c.uwi << " fn " << static_cast<int>(c.fn) << " at MD " << c.md;
    }
}

TEST_F(DepthInterpolation, VerticalSectionReadsTheCurrentSurveyAndStaysOnTheStation)
{
    CExtOpenGl& gl = *scene.engine;
    gl.m_nCurrentSurvey = 1;   // well B
    EXPECT_DOUBLE_EQ(25.0, gl.VertSectionAtMd(50));
    EXPECT_DOUBLE_EQ(100.0, gl.m_arrSurveys[1]->m_pPointSet->m_numMeasuredDepth.GetValue(0.0));
    gl.m_nCurrentSurvey = 2;   // out of range
    EXPECT_DOUBLE_EQ(-1.0, gl.VertSectionAtMd(50));
}

// The lookups keep the stations they read by point set while a lookup
// scope lives, and read them again once the last scope has ended.
TEST_F(DepthInterpolation, StationsKeptPerPointSetWhileAScopeLives)
{
    CExtOpenGl& gl = *scene.engine;
    {
        const CExtOpenGl::CStationLookups lookups(gl);
        gl.m_nCurrentSurvey = 0;   // well A
        EXPECT_DOUBLE_EQ(57.0, gl.VertSectionAtMd(750));
        gl.m_nCurrentSurvey = 1;   // well B: its own stations, not A's
        EXPECT_DOUBLE_EQ(25.0, gl.VertSectionAtMd(50));
    }
    // Another program changes well B's stations; the set reads them anew.
    scene.db->Exec("UPDATE QX_DIRECTIONAL_SURVEY_POINT SET VERTICAL_SECTION = 90 "
                   "WHERE UWI = '100B' AND MEASURED_DEPTH = 100");
    scene.conn->ForgetSnapshots();
    gl.m_arrSurveys[1]->m_pPointSet->Requery();
    EXPECT_DOUBLE_EQ(45.0, gl.VertSectionAtMd(50));
}

TEST_F(DepthInterpolation, ClosedPointSetGivesMinusOne)
{
    CExtOpenGl& gl = *scene.engine;
    gl.m_arrSurveys[0]->m_pPointSet->Close();
    EXPECT_DOUBLE_EQ(-1.0, gl.VertSectionAtMd(750));
    EXPECT_DOUBLE_EQ(-1.0, gl.MdToTvd(750));
    EXPECT_DOUBLE_EQ(-1.0, gl.InterpolateDepth(750));
}

// The lookups search the stations read once instead of walking the set: on
// stations in depth order (with repeated depths, and starting above or below
// the wellhead) and on stations out of order they must find the interval the
// walk finds. Reference: the walks as the steering drawer states them.
TEST(StationColumnsLookup, FindTheIntervalsTheWalkFinds)
{
    auto walkFirst = [](const std::vector<double>& md, double d) {
        for (size_t i = 0; i < md.size(); ++i) {
            const double prev = md[i == 0 ? 0 : i - 1];
            if (prev <= d && d <= md[i])
                return long(i);
        }
        return -1L;
    };
    auto walkLastFromZero = [](const std::vector<double>& md, double d) {
        long found = -1;
        double prev = 0.0;
        for (size_t i = 0; i < md.size(); ++i) {
            if (prev <= d && d <= md[i])
                found = long(i);
            prev = md[i];
        }
        return found;
    };
    auto walkFirstBelowZero = [](const std::vector<double>& md, double d) {
        double prev = -1.0;
        for (size_t i = 0; i < md.size(); ++i) {
            if (prev > 0.0 && prev <= d && d <= md[i])
                return long(i);
            prev = md[i];
        }
        return -1L;
    };
    const std::vector<std::vector<double>> wells = {
        {},
        {500},
        {0, 100, 200, 300},
        {100, 500, 1000, 1500, 2000},
        {0, 0, 50, 50, 50, 120, 120, 300},     // repeated depths, one at the wellhead
        {-30, -10, 0, 40, 80},                 // starts above the datum
        {300, 100, 200, 200, 50, 400},         // out of order
        {1000, 900, 800},                      // falling
    };
    for (const auto& md : wells) {
        StationColumns s;
        s.md = md;
        s.tvd = md;
        s.vs = md;
        s.bComplete = true;
        s.bAscending = std::is_sorted(md.begin(), md.end());
        std::vector<double> depths = {-100, -30, -20, -10, -1, 0, 1, 1e9};
        for (double d : md) {
            depths.push_back(d);
            depths.push_back(d - 0.5);
            depths.push_back(d + 0.5);
        }
        for (double d : depths) {
            EXPECT_EQ(walkFirst(md, d), s.FirstInterval(d)) << "first, MD " << d;
            EXPECT_EQ(walkLastFromZero(md, d), s.LastIntervalFromZero(d)) << "last, MD " << d;
            EXPECT_EQ(walkFirstBelowZero(md, d), s.FirstIntervalBelowZero(d)) << "below 0, MD " << d;
        }
    }
}

// ---------------------------------------------------------------------------
// Segment profile

// A well whose vertical section equals its measured depth; its UWI holds a
// quote, which the filter must carry as text.
const char* const kSegUwi = "100SEG'1";

struct Segment {
    double top, base, angle, dThrow;
};

struct ProfileCase {
    const char* name;
    std::vector<Segment> rows;   // in the order inserted
    double vscale;
    std::vector<std::pair<double, double>> pairs;
};

std::vector<ProfileCase> ProfileCases()
{
    const double dip = 500.0 * SinDeg(-10.0);
    return {
        {"one row", {{1000, 1200, 90, 5}}, 2.0, {{1000, 0}, {1200, 10}}},
        {"throw step",
         {{1000, 1100, 90, 0}, {1100, 1300, 90, 10}},
         1.0,
         {{1000, 0}, {1100, 0}, {1100, 10}, {1300, 10}}},
        {"sorted by top depth",
         {{1100, 1300, 90, 10}, {1000, 1100, 90, 0}},
         1.0,
         {{1000, 0}, {1100, 0}, {1100, 10}, {1300, 10}}},
        {"dip", {{1000, 1500, 80, 0}, {1500, 2000, 80, 0}}, 1.0,
         {{1000, 0}, {1500, dip}, {2000, 2 * dip}}},
        {"dip and throw, scaled",
         {{1000, 1500, 80, 0}, {1500, 2000, 100, 4}},
         3.0,
         {{1000, 0}, {1500, 3 * dip}, {1500, 3 * (dip + 4)}, {2000, 3 * 4}}},
        {"no rows", {}, 1.0, {}},
    };
}

class SegmentProfile : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!scene.Ready())
            GTEST_SKIP() << "no SQLite test database or off-screen context";
        scene.db->InsertWellWithSurvey(kSegUwi, "Seg",
                                       steertest::Stations({{0, 0, 0}, {3000, 1000, 3000}}));
        scene.AddWell(kSegUwi);
    }

    SteerScene scene;
};

TEST_F(SegmentProfile, TableOfProfiles)
{
    CExtOpenGl& gl = *scene.engine;
    for (const ProfileCase& c : ProfileCases()) {
        scene.db->Exec("DELETE FROM QX_SEGMENTS");
        for (const Segment& s : c.rows)
            scene.InsertSegment(kSegUwi, s.top, s.base, s.angle, s.dThrow);
        // Another well's rows stay out.
        scene.InsertSegment("100OTHER", 500, 600, 90, 99);
        // Written by another connection: read again, as New Survey does.
        scene.conn->ForgetSnapshots();
        gl.m_dblVscale = c.vscale;
        gl.m_nZonePairs = 77;
        gl.LoadSegments();
        ASSERT_EQ(static_cast<int>(c.pairs.size()), gl.m_nZonePairs) << c.name;
        for (size_t k = 0; k < c.pairs.size(); ++k) {
            EXPECT_NEAR(c.pairs[k].first, gl.m_fZonePairs[k][0], 1e-3) << c.name << " pair " << k;
            EXPECT_NEAR(c.pairs[k].second, gl.m_fZonePairs[k][1], 1e-3) << c.name << " pair " << k;
        }
    }
}

TEST_F(SegmentProfile, SixHundredThrowsStopAtAThousandPairsWithTheClosingPairLast)
{
    std::string sql =
        "INSERT INTO QX_SEGMENTS (UWI, MD_TOP_DEPTH, MD_BASE_DEPTH, SEG_ANGLE, SEG_THROW) VALUES ";
    for (int i = 0; i < 600; ++i) {
        if (i)
            sql += ",";
        sql += "('100SEG''1'," + std::to_string(1000 + i) + "," + std::to_string(1001 + i) +
               ",90," + std::to_string(i) + ")";
    }
    scene.db->Exec(sql);

    CExtOpenGl& gl = *scene.engine;
    gl.LoadSegments();
    ASSERT_EQ(1000, gl.m_nZonePairs);
    // 500 rows were read: the first, then 499 steps of two pairs each, the
    // last step at the top of row 499.
    EXPECT_FLOAT_EQ(1499.0f, gl.m_fZonePairs[997][0]);
    EXPECT_FLOAT_EQ(498.0f, gl.m_fZonePairs[997][1]);
    EXPECT_FLOAT_EQ(1499.0f, gl.m_fZonePairs[998][0]);
    EXPECT_FLOAT_EQ(499.0f, gl.m_fZonePairs[998][1]);
    // The closing pair at the base of the last row read.
    EXPECT_FLOAT_EQ(1500.0f, gl.m_fZonePairs[999][0]);
    EXPECT_FLOAT_EQ(499.0f, gl.m_fZonePairs[999][1]);
}

TEST_F(SegmentProfile, MissingTableShowsTheErrorAndEmptiesTheProfile)
{
    CExtOpenGl& gl = *scene.engine;
    scene.InsertSegment(kSegUwi, 1000, 1200, 90, 5);
    gl.LoadSegments();
    ASSERT_EQ(2, gl.m_nZonePairs);

    scene.db->Exec("DROP TABLE QX_SEGMENTS");
    scene.conn->ForgetSnapshots();
    MessageBoxRecorder boxes;
    gl.LoadSegments();
    EXPECT_EQ(0, gl.m_nZonePairs);
    ASSERT_EQ(1u, boxes.Calls().size());
    const MessageBoxCall& box = boxes.Calls()[0];
    EXPECT_FALSE(box.hasOwner);
    EXPECT_NE(0u, box.type & MB_TASKMODAL);
    EXPECT_FALSE(box.text.empty());
    EXPECT_NE(std::string::npos, box.caption.find("State:")) << box.caption;
}

TEST_F(SegmentProfile, NoSurveyLeavesTheProfileAsItWas)
{
    CExtOpenGl& gl = *scene.engine;
    gl.m_nZonePairs = 3;
    gl.m_nCurrentSurvey = 5;
    gl.LoadSegments();
    EXPECT_EQ(3, gl.m_nZonePairs);
}

// ---------------------------------------------------------------------------
// Zone ribbons

// The segment well of the profile tests with a throw step, a zone top at
// 900 (red) and base at 950 (blue), a type offset of 5, the datum at 1000
// and the section due east from (100, -200).
class ZoneRibbons : public ::testing::Test {
protected:
    static constexpr int kSide = 400;
    static constexpr double kHalf = 2000.0;

    void SetUp() override
    {
        if (!scene.Ready())
            GTEST_SKIP() << "no SQLite test database or off-screen context";
        scene.db->InsertWellWithSurvey(kSegUwi, "Seg",
                                       steertest::Stations({{0, 0, 0}, {3000, 1000, 3000}}));
        pSurvey = scene.AddWell(kSegUwi);
        pSurvey->m_dblVertSectionPlane = 90.0;
        pSurvey->m_dblOriginX = 100.0;
        pSurvey->m_dblOriginZ = -200.0;
        scene.InsertSegment(kSegUwi, 1000, 1100, 90, 0);
        scene.InsertSegment(kSegUwi, 1100, 1300, 90, 10);
        CExtOpenGl& gl = *scene.engine;
        gl.m_fMaxTVD = 1000.0f;
        gl.m_dblVscale = 1.0;
        gl.m_dblZoneOpacity = 1.0;
        gl.m_bShowZones = 1;
        gl.LoadSegments();
    }

    void AddZoneRows()
    {
        scene.InsertZone(kSegUwi, 900, RGB(255, 0, 0), 1, 0);
        scene.InsertZone(kSegUwi, 950, RGB(0, 0, 255), 0, 1);
        scene.InsertZone("100OTHER", 10, RGB(0, 255, 0), 1, 1);
        scene.InsertRef(kSegUwi, 5);
    }

    // The ribbons drawn from above into the window buffer on white.
    void DrawFromAbove()
    {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        steertest::OrthoCamera(true, kHalf, kSide);
        scene.engine->DrawSteeringZones();
        glFinish();
    }

    // The pixel under a scene point seen from above.
    COLORREF PixelAt(double x, double z)
    {
        const int px = static_cast<int>((x + kHalf) / (2 * kHalf) * kSide);
        const int py = static_cast<int>((-z + kHalf) / (2 * kHalf) * kSide);
        return scene.wnd->GetPixel(px, py);
    }

    SteerScene scene{kSide, kSide};
    CGL_Surveys* pSurvey = nullptr;
};

enum class Shade { Grey, Top, Base };

Shade ShadeOf(const Feedback::Vertex& v)
{
    const float r = v.rgba[0], g = v.rgba[1], b = v.rgba[2];
    if (std::fabs(r - g) < 1e-4f && std::fabs(g - b) < 1e-4f)
        return Shade::Grey;
    return r > b ? Shade::Top : Shade::Base;
}

TEST_F(ZoneRibbons, QuadsFollowTheProfileAlongTheSection)
{
    AddZoneRows();
    const Feedback fb = steertest::Capture(true, kHalf, [&] { scene.engine->DrawSteeringZones(); });
    ASSERT_FALSE(fb.polygons.empty());

    // Heights: type offset 5 + (offset + 20) + (1000 - zone depth).
    auto expectedY = [](double s, bool bTop, double dOffsetAtStep) {
        const double o = s < 1100 ? 0.0 : (s > 1100 ? 10.0 : dOffsetAtStep);
        return 5.0 + o + 20.0 + (bTop ? 100.0 : 50.0);
    };
    int nGrey = 0, nTop = 0, nBase = 0;
    for (const auto& polygon : fb.polygons) {
        const Shade shade = ShadeOf(polygon[0]);
        for (const auto& v : polygon) {
            EXPECT_EQ(shade, ShadeOf(v));
            // 1000 units either side of the section line (z = -200).
            EXPECT_NEAR(1000.0, std::fabs(v.b + 200.0), 0.5);
            const double s = v.a - 100.0;
            EXPECT_TRUE(std::fabs(s - 1000) < 0.5 || std::fabs(s - 1100) < 0.5 ||
                        std::fabs(s - 1300) < 0.5)
                << "x " << v.a;
            if (shade == Shade::Grey) {
                EXPECT_NEAR(1100.0, s, 0.5);   // the step stands at one distance
                EXPECT_TRUE(std::fabs(v.c - expectedY(1100, true, 0)) < 0.1 ||
                            std::fabs(v.c - expectedY(1100, true, 10)) < 0.1 ||
                            std::fabs(v.c - expectedY(1100, false, 0)) < 0.1 ||
                            std::fabs(v.c - expectedY(1100, false, 10)) < 0.1)
                    << "y " << v.c;
            } else if (std::fabs(s - 1100) > 0.5) {
                EXPECT_NEAR(expectedY(s, shade == Shade::Top, 0), v.c, 0.1) << "s " << s;
            }
        }
        (shade == Shade::Grey ? nGrey : shade == Shade::Top ? nTop : nBase)++;
    }
    EXPECT_GT(nGrey, 0);
    EXPECT_GT(nTop, 0);
    EXPECT_EQ(nTop, nBase);
}

// At the vertical scale 2 the ribbons stand where every depth of the scene
// does: the zone depth less the type offset and the structural offset,
// stretched by the scale. So they do when the scale changed after the
// profile was built (an added well's settings change it) as when the
// profile is built afresh.
TEST_F(ZoneRibbons, StandAtTheirDepthsAtTheScaleInForce)
{
    AddZoneRows();
    CExtOpenGl& gl = *scene.engine;
    gl.m_dblVscale = 2.0;
    for (bool bRebuilt : {false, true}) {
        SCOPED_TRACE(bRebuilt ? "profile rebuilt at 2" : "profile built at 1");
        if (bRebuilt)
            gl.LoadSegments();
        const Feedback fb = steertest::Capture(true, kHalf, [&] { gl.DrawSteeringZones(); });
        ASSERT_FALSE(fb.polygons.empty());
        int nChecked = 0;
        for (const auto& polygon : fb.polygons) {
            const Shade shade = ShadeOf(polygon[0]);
            for (const auto& v : polygon) {
                const double s = v.a - 100.0;
                if (shade == Shade::Grey || std::fabs(s - 1100) < 0.5)
                    continue;
                const double dZone = shade == Shade::Top ? 900.0 : 950.0;
                const double dOffset = s < 1100 ? 0.0 : 10.0;
                EXPECT_NEAR(gl.DepthHeight(dZone - 5.0 - dOffset), v.c, 0.1) << "s " << s;
                EXPECT_NEAR((1000.0 - (dZone - 5.0 - dOffset)) * 2.0 + 20.0, v.c, 0.1);
                ++nChecked;
            }
        }
        EXPECT_GT(nChecked, 0);
    }
}

TEST_F(ZoneRibbons, DrawnWhereTheSectionRunsAndBlendedByTheOpacity)
{
    AddZoneRows();
    DrawFromAbove();
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF opaque = PixelAt(1250, -200);
    EXPECT_NE(white, opaque);
    EXPECT_GT(GetRValue(opaque), GetBValue(opaque));   // the top (red) is seen from above
    EXPECT_EQ(white, PixelAt(1250, -1500));            // beyond the ribbon's width
    EXPECT_EQ(white, PixelAt(1000, -200));             // before its first pair
    EXPECT_EQ(white, PixelAt(1500, 500));              // after its last pair

    scene.engine->m_dblZoneOpacity = 0.5;
    DrawFromAbove();
    const COLORREF half = PixelAt(1250, -200);
    EXPECT_NEAR((GetRValue(opaque) + 255) / 2.0, GetRValue(half), 2.0);
    EXPECT_NEAR((GetGValue(opaque) + 255) / 2.0, GetGValue(half), 2.0);
    EXPECT_NEAR((GetBValue(opaque) + 255) / 2.0, GetBValue(half), 2.0);
}

TEST_F(ZoneRibbons, WithoutSegmentsLightingAndBlendingGoOnAndNothingIsDrawn)
{
    CExtOpenGl& gl = *scene.engine;
    scene.db->Exec("DELETE FROM QX_SEGMENTS");
    scene.conn->ForgetSnapshots();
    gl.LoadSegments();
    ASSERT_EQ(0, gl.m_nZonePairs);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    DrawFromAbove();
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(kSide * kSide, steertest::CountPixels(*scene.wnd, RGB(255, 255, 255)));
}

TEST_F(ZoneRibbons, HiddenZonesTouchNothing)
{
    AddZoneRows();
    scene.engine->m_bShowZones = 0;
    glDisable(GL_LIGHTING);
    DrawFromAbove();
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_EQ(kSide * kSide, steertest::CountPixels(*scene.wnd, RGB(255, 255, 255)));
}

TEST_F(ZoneRibbons, MissingZoneRowsDrawBlackAtDepthMinusOne)
{
    const Feedback fb = steertest::Capture(true, kHalf, [&] { scene.engine->DrawSteeringZones(); });
    ASSERT_FALSE(fb.polygons.empty());
    for (const auto& polygon : fb.polygons) {
        for (const auto& v : polygon) {
            if (std::fabs(v.a - 100.0 - 1000.0) < 0.5) {   // first pair, offset 0
                EXPECT_NEAR(0.0 + 20.0 + 1001.0, v.c, 0.1);
            }
        }
    }
}

TEST_F(ZoneRibbons, ReferenceErrorIsShownAndTheRibbonsUseTheRowsRead)
{
    scene.InsertZone(kSegUwi, 900, RGB(255, 0, 0), 1, 0);
    scene.InsertZone(kSegUwi, 950, RGB(0, 0, 255), 0, 1);
    scene.db->Exec("DROP TABLE QX_STEER_REF");
    MessageBoxRecorder boxes;
    const Feedback fb = steertest::Capture(true, kHalf, [&] { scene.engine->DrawSteeringZones(); });
    ASSERT_EQ(1u, boxes.Calls().size());
    EXPECT_NE(0u, boxes.Calls()[0].type & MB_TASKMODAL);
    EXPECT_NE(std::string::npos, boxes.Calls()[0].caption.find("State:"));
    ASSERT_FALSE(fb.polygons.empty());
    bool bSawTop = false;
    for (const auto& polygon : fb.polygons) {
        for (const auto& v : polygon) {
            if (ShadeOf(v) == Shade::Top && std::fabs(v.a - 1100.0) < 0.5) {
                EXPECT_NEAR(0.0 + 20.0 + 100.0, v.c, 0.1);   // no type offset
                bSawTop = true;
            }
        }
    }
    EXPECT_TRUE(bSawTop);
}

} // namespace
