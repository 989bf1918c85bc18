// The hard boundary: distances from the path to the boundary lines in both
// forms, and the lines and texts drawn over the plan, off-screen.
#include "SteeringFixture.h"

#include "platform/gl/GlutFonts.h"
#include "platform/profile/PrivateProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

using steertest::Feedback;
using steertest::SteerScene;

namespace {

// Sentinel written into a distance field before a draw; if the field still holds it afterwards,
// DrawHardBoundary did not write that distance.
constexpr double kUntouched = 7777.0;
// Metres() puts this in latMin to mark a boundary given in metres; a boundary without it is read
// as degrees, minutes and seconds.
constexpr double kMetres = -987.0;
// UWI of the test well; it also names the settings section "Tolvane-100HB" that the width and
// colour test writes.
const char* const kUwi = "100HB";

// A boundary as the survey-coordinate row gives it.
struct Boundary {
    // -1 marks a part as not given; a Boundary left all at -1 draws nothing and writes no
    // distance.
    double latDeg = -1, latMin = -1, latSec = -1;
    double longDeg = -1, longMin = -1, longSec = -1;
};

// Sets degrees only, leaving minutes and seconds at -1; passing -1 for one direction leaves that
// limit out.
Boundary LatLong(double latDeg, double longDeg)
{
    Boundary b;
    b.latDeg = latDeg;
    b.longDeg = longDeg;
    return b;
}

// North goes in latDeg and east in longDeg, with kMetres in latMin marking the form; -1 in either
// leaves that limit out, as the "north only" and "neither" cases show.
Boundary Metres(double north, double east)
{
    Boundary b;
    b.latDeg = north;
    b.latMin = kMetres;
    b.longDeg = east;
    return b;
}

class HardBoundary : public ::testing::Test {
protected:
    // With kHalf 8000 the view spans 16000 m over 400 pixels, so each pixel is 40 m.
    static constexpr int kSide = 400;
    static constexpr double kHalf = 8000.0;

    void SetUp() override
    {
        if (!scene.Ready())
            GTEST_SKIP() << "no SQLite test database or off-screen context";
        scene.db->InsertWellWithSurvey(kUwi, "HB", steertest::Stations({{0, 0, 0}, {1000, 1000, 0}}));
        pSurvey = scene.AddWell(kUwi);
        // With m_bShowHB at 0 no distance is written, as the view case with shown 0 checks.
        pSurvey->m_bShowHB = 1;
        pSurvey->m_location.m_dblDegN = 55.0;   // 55 N, 115 W
        pSurvey->m_location.m_dblDegW = 115.0;
        CExtOpenGl& gl = *scene.engine;
        // View 1 with projection 16 on the first survey is one of the combinations the view test
        // shows writing distances.
        gl.m_bFirstSurvey = 1;
        gl.m_nCurrentSurvey = 0;
        gl.m_nViewType = 1;
        gl.m_nProjectionMode = 16;
        // Metres per degree at 55 N, used to turn 0.01 degree into the expected distances, e.g.
        // 0.01 * mLat.
        gl.MetresPerDegree(55.0, &mLat, &mLong);

        // Removing the file first means width and colour come only from what a test writes, not
        // from an earlier run.
        settings = ::testing::TempDir() + "steer_boundary_settings.tvs";
        std::remove(settings.c_str());
        profile.m_pszProfileName = settings;
    }
    void TearDown() override
    {
        std::remove(settings.c_str());
    }

    // Copies all six fields into the engine's boundary; the case loops call it before every draw
    // because the values stay from the previous case.
    void Set(const Boundary& b)
    {
        CExtOpenGl& gl = *scene.engine;
        gl.m_hardBoundary.m_dblLatDeg = b.latDeg;
        gl.m_hardBoundary.m_dblLatMin = b.latMin;
        gl.m_hardBoundary.m_dblLatSec = b.latSec;
        gl.m_hardBoundary.m_dblLongDeg = b.longDeg;
        gl.m_hardBoundary.m_dblLongMin = b.longMin;
        gl.m_hardBoundary.m_dblLongSec = b.longSec;
    }

    // The boundary seen from above into the window buffer on white.
    void DrawFromAbove()
    {
        // White background so black lines can be counted by exact colour.
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        steertest::OrthoCamera(true, kHalf, kSide);
        scene.engine->DrawHardBoundary(0.0, 0.0);
        glFinish();
    }
    // x = -4000 gives (4000 / 16000) * 400 = column 100; Py negates z because north is -z.
    int Px(double x) const { return static_cast<int>((x + kHalf) / (2 * kHalf) * kSide); }
    int Py(double z) const { return static_cast<int>((-z + kHalf) / (2 * kHalf) * kSide); }

    // Pixels of a colour in one column or one row of the buffer.
    int CountInColumn(int px, COLORREF c) const
    {
        // Counts exact matches only, so a line of width w across the column gives w, as long as no
        // text or antialiasing falls on it.
        int n = 0;
        for (int y = 0; y < kSide; ++y)
            n += scene.wnd->GetPixel(px, y) == c;
        return n;
    }
    int CountInRow(int py, COLORREF c) const
    {
        int n = 0;
        for (int x = 0; x < kSide; ++x)
            n += scene.wnd->GetPixel(x, py) == c;
        return n;
    }

    SteerScene scene{kSide, kSide};
    CGL_Surveys* pSurvey = nullptr;
    CWinAppProfile profile;
    std::string settings;
    double mLat = 0, mLong = 0;
};

TEST_F(HardBoundary, DistancesInBothForms)
{
    // The surface 54 degrees 59' 24" is 54.99 degrees, so the distance to 55 N is 0.01 degree
    // measured at 54.99.
    double mLat5499 = 0;
    scene.engine->MetresPerDegree(54.99, &mLat5499, nullptr);

    // devN and devE go to DrawHardBoundary; surfaceMinN and surfaceSecN set the wellhead latitude;
    // ns and ew are the expected distances.
    struct Case {
        const char* name;
        Boundary boundary;
        double stationX, stationZ;   // last station, origin at (0, 0)
        double devN, devE;
        double surfaceMinN, surfaceSecN;
        double ns, ew;
    };
    // 55 degrees 0' 30": with minutes 0 the seconds add nothing, while 55 degrees 1' 30" counts as
    // 55.025, giving 0.025 * mLat.
    Boundary minutesIgnored = LatLong(55.0, -1.0);
    minutesIgnored.latMin = 0;
    minutesIgnored.latSec = 30;   // not counted: the minutes are 0
    Boundary minutesCounted = LatLong(55.0, -1.0);
    minutesCounted.latMin = 1;
    minutesCounted.latSec = 30;
    Boundary longMinutes = LatLong(-1.0, 115.0);
    longMinutes.longMin = 1;
    longMinutes.longSec = 30;

    // In degree form the distance is taken from devN and devE, not the station: the first case's
    // station (300, -400) changes nothing, and "both" subtracts 100 and 200. In metres form the
    // station counts instead: station 100 north (z -100) and 50 east gives 250 - 100 = 150 and
    // -300 - 50 = -350, and devN and devE of 7 and 9 are not used.
    const Case cases[] = {
        {"latitude 0.01 north", LatLong(55.01, -1), 300, -400, 0, 0, 0, 0, 0.01 * mLat, kUntouched},
        {"longitude further west", LatLong(-1, 115.01), 0, 0, 0, 0, 0, 0, kUntouched, -0.01 * mLong},
        {"both, measured from a deviated station", LatLong(55.01, 115.01), 0, 0, 100, 200, 0, 0,
         0.01 * mLat - 100, -0.01 * mLong - 200},
        {"seconds without minutes", minutesIgnored, 0, 0, 0, 0, 59, 24,
         (55.0 - 54.99) * mLat5499, kUntouched},
        {"minutes and seconds", minutesCounted, 0, 0, 0, 0, 0, 0, 0.025 * mLat, kUntouched},
        {"longitude minutes and seconds", longMinutes, 0, 0, 0, 0, 0, 0, kUntouched,
         -0.025 * mLong},
        {"metres, vertical well", Metres(250, -300), 0, 0, 0, 0, 0, 0, 250, -300},
        {"metres, station 100 north and 50 east", Metres(250, -300), 50, -100, 7, 9, 0, 0, 150,
         -350},
        {"metres, north only", Metres(250, -1), 0, 0, 0, 0, 0, 0, 250, kUntouched},
        {"metres, neither", Metres(-1, -1), 0, 0, 0, 0, 0, 0, kUntouched, kUntouched},
    };
    for (const Case& c : cases) {
        // Degrees become 54 only when the case gives surface minutes, so 59' 24" lands at 54.99.
        pSurvey->m_location.m_dblDegN = c.surfaceMinN > 0 ? 54.0 : 55.0;
        pSurvey->m_location.m_dblMinN = c.surfaceMinN;
        pSurvey->m_location.m_dblSecN = c.surfaceSecN;
        pSurvey->m_dblOriginX = 0;
        pSurvey->m_dblOriginZ = 0;
        pSurvey->m_dblStationX = c.stationX;
        pSurvey->m_dblStationZ = c.stationZ;
        // Reset every case so that kUntouched in an expectation means this draw did not write the
        // field.
        pSurvey->m_dblToNSBoundary = kUntouched;
        pSurvey->m_dblToEWBoundary = kUntouched;
        Set(c.boundary);
        scene.engine->DrawHardBoundary(c.devN, c.devE);
        EXPECT_NEAR(c.ns, pSurvey->m_dblToNSBoundary, 1e-6) << c.name;
        EXPECT_NEAR(c.ew, pSurvey->m_dblToEWBoundary, 1e-6) << c.name;
    }
    // The edge of the rule: 0.01 degree north of 55 N is about 1113.2 m.
    EXPECT_NEAR(1113.2, 0.01 * mLat, 0.05);
}

TEST_F(HardBoundary, OnlyTheFirstSurveyAndTheViewsFromAbove)
{
    struct Case {
        int viewType, projectionMode, firstSurvey, showHB;
        bool updated;
    };
    // Distances are written for views 1, 2 and 6 with the projections shown and for view 5 with
    // projection 16 or 18, but not for view 5 with 12 or 14, nor views 3 and 4, and never with
    // firstSurvey or showHB 0.
    const Case cases[] = {
        {1, 16, 1, 1, true},  {2, 18, 1, 1, true},  {6, 12, 1, 1, true},
        {5, 16, 1, 1, true},  {5, 18, 1, 1, true},  {5, 12, 1, 1, false},
        {5, 14, 1, 1, false}, {3, 12, 1, 1, false}, {4, 14, 1, 1, false},
        {1, 16, 0, 1, false}, {1, 16, 1, 0, false},
    };
    // Metres form, so the expected north-south distance is exactly 250 with no conversion.
    Set(Metres(250, -300));
    CExtOpenGl& gl = *scene.engine;
    for (const Case& c : cases) {
        gl.m_nViewType = c.viewType;
        gl.m_nProjectionMode = c.projectionMode;
        gl.m_bFirstSurvey = c.firstSurvey;
        pSurvey->m_bShowHB = c.showHB;
        pSurvey->m_dblToNSBoundary = kUntouched;
        gl.DrawHardBoundary(0, 0);
        EXPECT_EQ(c.updated ? 250.0 : kUntouched, pSurvey->m_dblToNSBoundary)
            << "view " << c.viewType << " projection " << c.projectionMode << " first "
            << c.firstSurvey << " shown " << c.showHB;
    }
}

TEST_F(HardBoundary, LinesAndTextsWhereTheyBelong)
{
    struct Case {
        const char* name;
        Boundary boundary;
        double nsLineZ, ewLineX;
        double nsTextZ, ewTextX;
        int nsChars, ewChars;
    };
    // Station (300, -400), origin (0, 0). The distances are measured from
    // the wellhead (deviations 0, 0, at the origin in the local mode): the
    // lines stand that far from it, each text at its line.
    const double dNS = 0.01 * mLat, dEW = -0.01 * mLong;
    // North is -z, so a limit dNS north stands at z = -dNS and its text 50 m further north; the
    // east-west text stands at its line with z = -50. Expected character counts come from the
    // strings the drawer is expected to write.
    const Case cases[] = {
        {"lat/long", LatLong(55.01, 115.01), -dNS, dEW, -dNS - 50, dEW,
         static_cast<int>(std::string(" Lat\xB0 55.01").size()),
         static_cast<int>(std::string(" Long\xB0 115.01").size())},
        {"metres", Metres(250, -300), -250, -300, -300, -300,
         static_cast<int>(std::string(" 250.00m. from borehole").size()),
         static_cast<int>(std::string(" -300.00m. from borehole").size())},
    };
    for (const Case& c : cases) {
        pSurvey->m_dblStationX = 300;
        pSurvey->m_dblStationZ = -400;
        Set(c.boundary);
        const Feedback fb = steertest::Capture(true, kHalf, [&] { scene.engine->DrawHardBoundary(0, 0); });
        // The north-south line is expected first, then the east-west one.
        ASSERT_EQ(2u, fb.lines.size()) << c.name;
        const auto& ns = fb.lines[0];
        EXPECT_NEAR(c.nsLineZ, ns.v1.b, 0.5) << c.name;
        EXPECT_NEAR(c.nsLineZ, ns.v2.b, 0.5) << c.name;
        // Each line runs 5000 m either side of the origin along its direction.
        EXPECT_NEAR(-5000.0, std::min(ns.v1.a, ns.v2.a), 0.5) << c.name;
        EXPECT_NEAR(5000.0, std::max(ns.v1.a, ns.v2.a), 0.5) << c.name;
        EXPECT_NEAR(0.0, ns.v1.c, 0.05) << c.name;   // on the ground, y = 0
        const auto& ew = fb.lines[1];
        EXPECT_NEAR(c.ewLineX, ew.v1.a, 0.5) << c.name;
        EXPECT_NEAR(c.ewLineX, ew.v2.a, 0.5) << c.name;
        EXPECT_NEAR(-5000.0, std::min(ew.v1.b, ew.v2.b), 0.5) << c.name;
        EXPECT_NEAR(5000.0, std::max(ew.v1.b, ew.v2.b), 0.5) << c.name;

        // Bitmap text needs fonts; without them only the lines are checked.
        if (!GLInitFonts())
            continue;   // no display: no bitmap texts to read back
        ASSERT_EQ(2u, fb.texts.size()) << c.name;
        // A tolerance of 41 is just over one 40 m pixel.
        EXPECT_NEAR(0.0, fb.texts[0].a, 41) << c.name;
        EXPECT_NEAR(c.nsTextZ, fb.texts[0].b, 41) << c.name;
        EXPECT_EQ(c.nsChars, fb.texts[0].nChars) << c.name;
        EXPECT_NEAR(c.ewTextX, fb.texts[1].a, 41) << c.name;
        EXPECT_NEAR(-50.0, fb.texts[1].b, 41) << c.name;
        EXPECT_EQ(c.ewChars, fb.texts[1].nChars) << c.name;
    }
}

TEST_F(HardBoundary, OnlyTheLatitudeGiven)
{
    pSurvey->m_dblToEWBoundary = kUntouched;
    // Longitude -1 leaves only the north-south limit: one line, one text, and no east-west
    // distance.
    Set(LatLong(55.01, -1));
    const Feedback fb = steertest::Capture(true, kHalf, [&] { scene.engine->DrawHardBoundary(0, 0); });
    ASSERT_EQ(1u, fb.lines.size());
    EXPECT_NEAR(fb.lines[0].v1.b, fb.lines[0].v2.b, 1e-6);   // the north-south limit runs east-west
    if (GLInitFonts()) {
        EXPECT_EQ(1u, fb.texts.size());
    }
    EXPECT_EQ(kUntouched, pSurvey->m_dblToEWBoundary);
}

TEST_F(HardBoundary, NoBoundaryDrawsNothing)
{
    // Every field -1: no limit in either form.
    Set(Boundary());
    pSurvey->m_dblToNSBoundary = kUntouched;
    const Feedback fb = steertest::Capture(true, kHalf, [&] { scene.engine->DrawHardBoundary(0, 0); });
    EXPECT_TRUE(fb.lines.empty());
    EXPECT_TRUE(fb.texts.empty());
    EXPECT_EQ(kUntouched, pSurvey->m_dblToNSBoundary);
}

TEST_F(HardBoundary, WidthAndColourFromTheWellsSettingsOnEveryCall)
{
    Set(Metres(-2000, 2000));
    const COLORREF black = RGB(0, 0, 0);
    // No section: width 2, black. Columns and rows away from the texts.
    DrawFromAbove();
    // With no settings written the line is 2 pixels wide and black.
    EXPECT_EQ(2, CountInColumn(Px(-4000), black));
    EXPECT_EQ(2, CountInRow(Py(4000), black));

    // The point set's UWI names the section; the bare section is not read.
    const COLORREF colour = RGB(0, 128, 255);
    // The bare section gets width 9 so that a draw reading it would show 9, not the expected 5.
    WritePrivateProfileString("Tolvane-", "m_nHBLineSize", "9", settings);
    WritePrivateProfileString(std::string("Tolvane-") + kUwi, "m_nHBLineSize", "5", settings);
    WritePrivateProfileString(std::string("Tolvane-") + kUwi, "m_nHBColor",
                              std::to_string(colour), settings);
    // The same engine draws again, so the new width and colour can only come from reading the
    // settings on this call.
    DrawFromAbove();
    EXPECT_EQ(5, CountInColumn(Px(-4000), colour));
    EXPECT_EQ(5, CountInRow(Py(4000), colour));
    // The north-south limit 2000 m south of the borehole, the east-west one
    // 2000 m east.
    EXPECT_EQ(colour, scene.wnd->GetPixel(Px(-4000), Py(2000)));
    EXPECT_EQ(colour, scene.wnd->GetPixel(Px(2000), Py(4000)));
}

} // namespace
