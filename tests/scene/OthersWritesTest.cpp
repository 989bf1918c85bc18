// What another program writes while a well is shown (the rig's survey feed
// adding a station, a colleague moving the steering zone's top) is drawn at
// a repaint once the rows read before are older than the connection's short
// re-check age; the frames in between draw from memory and ask the database
// nothing. Real frames over the real SQLite driver, the other program being
// a connection of its own.
#include "SteeringFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <cmath>
#include <set>
#include <thread>

using steertest::Feedback;
using steertest::SteerScene;

namespace {

constexpr const char* kUwi = "100061505910W500";
constexpr double kHalf = 4000.0;

// The east end of the path seen from above, and the heights of the zone's
// ribbons (its top and its base), from the drawers a repaint runs.
struct Drawn {
    double dPathEnd = -1.0;
    std::set<long> zoneHeights;
};

Drawn DrawnNow(SteerScene& scene)
{
    CExtOpenGl& gl = *scene.engine;
    CGL_Surveys* pSurvey = gl.GetSurvey(0);
    Drawn out;
    const Feedback path =
        steertest::Capture(true, kHalf, [&] { gl.DrawWellPath(pSurvey->m_pPointSet.get(), false); });
    if (!path.lines.empty())
        out.dPathEnd = path.lines.back().v2.a;
    const Feedback zones = steertest::Capture(true, kHalf, [&] { gl.DrawSteeringZones(); });
    for (const auto& polygon : zones.polygons)
        for (const auto& v : polygon)
            out.zoneHeights.insert(std::lround(v.c));
    return out;
}

TEST(OthersWrites, DrawnAtARepaintOnceTheShortAgeHasPassed)
{
    SteerScene scene(200, 200);
    if (!scene.Ready())
        GTEST_SKIP() << "no SQLite test database or off-screen context";
    EXPECT_LE(scene.conn->GetRecheckAge(), std::chrono::seconds(2))
        << "a change shows within a couple of seconds";
    // Long enough that no check falls between the frames below, however
    // slow the machine; the test says when the age has passed.
    scene.conn->SetRecheckAge(std::chrono::hours(1));

    scene.db->InsertWellWithSurvey(
        kUwi, "Feed 1", steertest::Stations({{0, 0, 0}, {1000, 800, 500}, {2000, 1000, 1500}}));
    scene.InsertSegment(kUwi, 1000, 1300, 90, 0);
    scene.InsertZone(kUwi, 900, RGB(255, 0, 0), 1, 0);
    scene.InsertZone(kUwi, 950, RGB(0, 0, 255), 0, 1);
    CExtOpenGl& gl = *scene.engine;
    gl.m_bLocalMode = 1;
    gl.m_fMaxTVD = 1000.0f;
    gl.m_bShowZones = 1;
    gl.m_dblZoneOpacity = 1.0;
    CGL_Surveys* pSurvey = scene.AddWell(kUwi);
    pSurvey->m_nPointDisplay = 2;
    pSurvey->m_dblVertSectionPlane = 90.0;
    gl.Redraw(5);

    const long nBase = std::lround(gl.DepthHeight(950));
    const std::set<long> before = {std::lround(gl.DepthHeight(900)), nBase};
    const std::set<long> after = {std::lround(gl.DepthHeight(800)), nBase};
    Drawn drawn = DrawnNow(scene);
    EXPECT_NEAR(1500.0, drawn.dPathEnd, 0.5);
    EXPECT_EQ(before, drawn.zoneHeights);

    // Another program adds a station below the last one and a new top line.
    scene.db->InsertSurveyPoints(kUwi, "SYSTEM", steertest::Stations({{2500, 1000, 2000}}));
    scene.InsertZone(kUwi, 800, RGB(0, 255, 0), 1, 0);

    // Navigation frames before the age has passed: from memory.
    const unsigned long nStatements = scene.conn->GetStatementCount();
    for (int i = 0; i < 3; ++i) {
        gl.Redraw(i % 2 ? 5 : 2);
        drawn = DrawnNow(scene);
        EXPECT_NEAR(1500.0, drawn.dPathEnd, 0.5) << "frame " << i;
        EXPECT_EQ(before, drawn.zoneHeights) << "frame " << i;
    }
    EXPECT_EQ(nStatements, scene.conn->GetStatementCount()) << "no statement ran";

    // The age passes: the next repaint shows both.
    scene.conn->SetRecheckAge(std::chrono::milliseconds(300));
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    gl.Redraw(5);
    scene.conn->SetRecheckAge(std::chrono::hours(1));
    drawn = DrawnNow(scene);
    EXPECT_NEAR(2000.0, drawn.dPathEnd, 0.5) << "the new station";
    EXPECT_EQ(after, drawn.zoneHeights) << "the new top";

    // And from memory again.
    const unsigned long nAfter = scene.conn->GetStatementCount();
    gl.Redraw(5);
    gl.Redraw(2);
    EXPECT_EQ(nAfter, scene.conn->GetStatementCount());
}

// Another program holds the database's write lock (SQLite: an exclusive
// transaction, which keeps readers out too) while a pad of wells is shown:
// a repaint after the re-check age draws the kept rows at once rather than
// wait for the lock (the check of the kept rows finds the database held,
// and no statement of the frame waits after it), and the picture stays as
// it was. Once the lock is let go, the next repaint after the age shows
// what the other program wrote.
TEST(OthersWrites, AFrameWhileAnotherProgramHoldsTheWriteLockDrawsTheKeptRowsAtOnce)
{
    SteerScene scene(200, 200);
    if (!scene.Ready())
        GTEST_SKIP() << "no SQLite test database or off-screen context";
    scene.conn->SetRecheckAge(std::chrono::hours(1));
    CExtOpenGl& gl = *scene.engine;
    gl.m_bLocalMode = 1;
    gl.m_fMaxTVD = 1000.0f;
    constexpr int kWells = 10;
    for (int i = 0; i < kWells; ++i) {
        const std::string uwi =
            i == 0 ? std::string(kUwi) : "10006150591" + std::to_string(i) + "W500";
        const double east = 20.0 * i;
        scene.db->InsertWellWithSurvey(uwi, "Pad " + std::to_string(i),
                                       steertest::Stations({{0, 0, east},
                                                            {1000, 800, 500 + east},
                                                            {2000, 1000, 1500 + east}}));
        CGL_Surveys* pSurvey = scene.AddWell(uwi);
        ASSERT_NE(pSurvey, nullptr);
        pSurvey->m_nPointDisplay = 2;
    }
    const auto picture = [&] {
        gl.Redraw(2);
        const unsigned char* bits = scene.wnd->GetBits();
        return std::vector<unsigned char>(bits, bits + 200 * 200 * 4);
    };
    const std::vector<unsigned char> before = picture();

    // A frame that checks the kept rows and finds them unchanged, timed in
    // this run: what a frame costs on this machine now, however loaded.
    scene.conn->SetRecheckAge(std::chrono::milliseconds(400));
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
    const auto plainStart = std::chrono::steady_clock::now();
    EXPECT_TRUE(picture() == before);
    const auto plain = std::chrono::steady_clock::now() - plainStart;

    // The feed holds the lock over a station it is adding.
    scene.db->Exec("BEGIN EXCLUSIVE");
    scene.db->InsertSurveyPoints(kUwi, "SYSTEM", steertest::Stations({{2500, 1000, 2500}}));
    // An age longer than a frame's wait for the lock, as the connection's is.
    ASSERT_GT(scene.conn->GetRecheckAge(), CDatabase::kFrameLockWait * 2);
    for (int frame = 0; frame < 3; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(450));
        const auto start = std::chrono::steady_clock::now();
        const std::vector<unsigned char> held = picture();
        const auto took = std::chrono::steady_clock::now() - start;
        // A statement that waited for the lock as a command does would
        // add the command's wait (seconds) to the frame; the frame's own
        // short wait is lost in the machine's noise.
        using std::chrono::duration_cast;
        using std::chrono::milliseconds;
        EXPECT_LT(duration_cast<milliseconds>(took - plain).count(),
                  (CDatabase::kCommandLockWait / 2).count())
            << "frame " << frame << ", milliseconds beyond an unheld frame";
        EXPECT_TRUE(held == before) << "frame " << frame << ": the kept picture";
    }
    scene.db->Exec("COMMIT");
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
    EXPECT_FALSE(picture() == before) << "the feed's station once the lock is let go";
    scene.conn->SetRecheckAge(std::chrono::hours(1));
}

} // namespace

namespace {

// An engine that lets another program write while a frame is drawn: after
// the first viewport of the next frame.
class CWritesMidFrame : public CExtOpenGl {
public:
    void DrawScene() override
    {
        CExtOpenGl::DrawScene();
        if (m_fnAfterViewport) {
            m_fnAfterViewport();
            m_fnAfterViewport = nullptr;
        }
    }
    std::function<void()> m_fnAfterViewport;
};

} // namespace

// A frame draws one reading of the database in every viewport, with the
// datum and extents worked out from it; a change committed while it draws
// is followed whole by the next frame.
TEST(OthersWrites, AFrameDrawsOneReadingAndTheNextFollowsAChangeWhole)
{
    auto owned = std::make_unique<CWritesMidFrame>();
    CWritesMidFrame& gl = *owned;
    SteerScene scene(200, 200, std::move(owned));
    if (!scene.Ready())
        GTEST_SKIP() << "no SQLite test database or off-screen context";
    scene.db->InsertWellWithSurvey(
        kUwi, "Feed 2", steertest::Stations({{0, 0, 0}, {1000, 800, 500}, {2000, 1000, 1500}}));
    gl.m_bLocalMode = 1;
    CGL_Surveys* pSurvey = scene.AddWell(kUwi);
    pSurvey->m_nPointDisplay = 2;
    pSurvey->m_fDeepestTVD = 1000.0f;
    gl.SetDepthDatum();
    gl.Redraw(5);
    ASSERT_EQ(pSurvey->m_pathGeometry.Points().size(), 3u);
    ASSERT_NEAR(pSurvey->m_dblStationX, 1500.0, 0.5);

    // Every open of the rows asks the database whether they changed.
    scene.conn->SetRecheckAge(std::chrono::milliseconds(0));
    gl.m_fnAfterViewport = [&] {
        scene.db->InsertSurveyPoints(kUwi, "SYSTEM", steertest::Stations({{2500, 1300, 2000}}));
    };
    gl.Redraw(5);
    EXPECT_EQ(pSurvey->m_pathGeometry.Points().size(), 3u) << "the rows the frame started with";
    EXPECT_FLOAT_EQ(gl.m_fMaxTVD, 1000.0f);

    gl.Redraw(5);
    scene.conn->SetRecheckAge(std::chrono::seconds(1));
    EXPECT_EQ(pSurvey->m_pathGeometry.Points().size(), 4u);
    EXPECT_FLOAT_EQ(gl.m_fMaxTVD, 1300.0f) << "the datum of the new deepest station";
    EXPECT_NEAR(pSurvey->m_dblStationX, 2000.0, 0.5) << "the end point, measured again";
}
