// What another program writes while a well is shown (the rig's survey feed
// adding a station, a colleague moving the steering zone's top) is drawn at
// a repaint once the rows read before are older than the connection's short
// re-check age; the frames in between draw from memory and ask the database
// nothing. Real frames over the real SQLite driver, the other program being
// a connection of its own.
#include "SteeringFixture.h"

#include "data/DatabaseErrorBox.h"
#include "platform/msgbox/MessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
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

// The program's connection follows what others commit to the rows its
// frames draw, apart from the frames (a connection and a thread of its
// own): a commit anywhere costs a frame nothing, and the shown well's new
// station comes in within a couple of seconds without a frame waiting for
// it. On both drivers; the frames timed against ordinary frames of the
// same run.
namespace {

constexpr int kLongWell = 20000;   // stations 0.25 m apart along the hole

// Stations nFirst .. nEnd - 1 of the long well, written by the database:
// a straight hole falling to the east.
std::string LongWellStations(const std::string& uwi, int nFirst, int nEnd)
{
    return "WITH RECURSIVE s(i) AS (SELECT " + std::to_string(nFirst) +
           " UNION ALL SELECT i + 1 FROM s WHERE i < " + std::to_string(nEnd - 1) +
           ") INSERT INTO QX_DIRECTIONAL_SURVEY_POINT (UWI, DIR_SURVEY_ID, MEASURED_DEPTH, "
           "TV_DEPTH, DEVIATION_N, DEVIATION_E, VERTICAL_SECTION) SELECT '" + uwi +
           "', 'SYSTEM', i * 0.25, i * 0.2, 0, i * 0.15, i * 0.15 FROM s";
}

// A frame of every view, and what it took.
std::chrono::steady_clock::duration TimedFrame(CExtOpenGl& gl)
{
    const auto start = std::chrono::steady_clock::now();
    gl.Redraw(5);
    return std::chrono::steady_clock::now() - start;
}

// The slowest of a few frames of nothing new: what a frame may take on
// this machine now, however loaded.
std::chrono::steady_clock::duration OrdinaryFrame(CExtOpenGl& gl)
{
    std::chrono::steady_clock::duration slowest{};
    for (int i = 0; i < 5; ++i)
        slowest = std::max(slowest, TimedFrame(gl));
    return slowest;
}

long Milliseconds(std::chrono::steady_clock::duration d)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

// The most a frame that waits for nothing may take: an ordinary frame and a
// tenth of a second, or on a machine loaded enough that frames take longer
// than that, and vary as much, twice an ordinary frame.
long NoWaitBound(std::chrono::steady_clock::duration ordinary)
{
    return Milliseconds(ordinary) + std::max(100L, Milliseconds(ordinary));
}

// A scene of the long well in the local mode, drawn with lines, on a
// connection that follows changes, once the follower has taken in what
// the first frames drew.
struct FollowedScene {
    explicit FollowedScene(tvtest::DbKind kind) : scene(200, 200, nullptr, kind) {}

    bool Start()
    {
        if (!scene.Ready())
            return false;
        scene.db->InsertWell(kUwi, "Long well");
        scene.db->InsertSurvey(kUwi);
        scene.db->Exec(LongWellStations(kUwi, 0, kLongWell));
        scene.db->InsertWellWithSurvey(kOtherUwi, "Other well",
                                       steertest::Stations({{0, 0, 0}, {1000, 900, 300}}));
        CExtOpenGl& gl = *scene.engine;
        gl.m_bLocalMode = 1;
        pSurvey = scene.AddWell(kUwi);
        pSurvey->m_nPointDisplay = 2;
        pSurvey->m_fDeepestTVD = kLongWell * 0.2f;
        gl.SetDepthDatum();
        scene.conn->FollowChanges([this] { ++nRowsReady; });
        for (int i = 0; i < 600 && !scene.conn->IsFollowing(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_TRUE(scene.conn->IsFollowing());
        gl.Redraw(5);
        gl.Redraw(5);
        EXPECT_TRUE(scene.conn->WaitForFollower(std::chrono::seconds(60)));
        return true;
    }

    std::vector<unsigned char> Picture()
    {
        const unsigned char* bits = scene.wnd->GetBits();
        return std::vector<unsigned char>(bits, bits + 200 * 200 * 4);
    }

    static constexpr const char* kOtherUwi = "102061505910W500";
    SteerScene scene;
    CGL_Surveys* pSurvey = nullptr;
    std::atomic<int> nRowsReady{0};
};

class FollowedWritesTest : public ::testing::TestWithParam<tvtest::DbKind> {};

}  // namespace

TEST_P(FollowedWritesTest, OthersCommitsCostAFrameNothingAndTheWellsOwnStationComesInWithoutAWait)
{
    FollowedScene followed(GetParam());
    if (!followed.Start())
        GTEST_SKIP() << "no database or off-screen context: " << followed.scene.whyNot;
    CExtOpenGl& gl = *followed.scene.engine;
    CDatabase& conn = *followed.scene.conn;
    CGL_Surveys& survey = *followed.pSurvey;
    ASSERT_EQ(survey.m_pathGeometry.Points().size(), static_cast<std::size_t>(kLongWell));
    const auto ordinary = OrdinaryFrame(gl);
    const std::vector<unsigned char> before = followed.Picture();

    const struct {
        const char* what;
        std::string sql;
    } elsewhere[] = {
        {"another well's stations",
         "UPDATE QX_DIRECTIONAL_SURVEY_POINT SET DEVIATION_E = DEVIATION_E + 5 WHERE UWI = '" +
             std::string(FollowedScene::kOtherUwi) + "'"},
        {"an unrelated table",
         "INSERT INTO QX_SYMBOL (SHORT_FORM, CATEGORY, FILENAME) VALUES ('ls', 'rock', "
         "'limestone.wmf')"},
        {"this well's survey header",
         "UPDATE QX_DIRECTIONAL_SURVEY SET VERT_SECTION_PLANE = 45 WHERE UWI = '" +
             std::string(kUwi) + "'"},
    };
    const int nReadyAtFirst = followed.nRowsReady;
    for (const auto& w : elsewhere) {
        SCOPED_TRACE(w.what);
        followed.scene.db->Exec(w.sql);
        // The next frame, and one once the follower has read the drawn
        // statements again: neither runs a statement.
        for (int n = 0; n < 2; ++n) {
            const unsigned long nStatements = conn.GetStatementCount();
            const auto took = TimedFrame(gl);
            EXPECT_EQ(conn.GetStatementCount(), nStatements) << "frame " << n;
            EXPECT_LE(Milliseconds(took), NoWaitBound(ordinary)) << "frame " << n;
            EXPECT_TRUE(followed.Picture() == before) << "frame " << n;
            if (n == 0) {
                EXPECT_TRUE(conn.WaitForFollower(std::chrono::seconds(60)));
            }
        }
    }
    EXPECT_EQ(survey.m_pathGeometry.Points().size(), static_cast<std::size_t>(kLongWell));
    EXPECT_EQ(followed.nRowsReady, nReadyAtFirst) << "rows read again the same are no news";

    // The feed appends a station to the shown well: frames go on at their
    // pace, and one within two seconds draws it (a loaded machine, where an
    // ordinary frame takes long, is given as many frames' time). That frame
    // places the well's new rows, as the first frame of a well does, and
    // reads none of them.
    const int nReadyBefore = followed.nRowsReady;
    const auto committed = std::chrono::steady_clock::now();
    followed.scene.db->Exec(LongWellStations(kUwi, kLongWell, kLongWell + 1));
    const auto bound = std::max<std::chrono::steady_clock::duration>(std::chrono::seconds(2),
                                                                      ordinary * 20);
    int nFrames = 0;
    std::chrono::steady_clock::duration took{};
    for (;;) {
        took = TimedFrame(gl);
        ++nFrames;
        if (survey.m_pathGeometry.Points().size() != static_cast<std::size_t>(kLongWell) ||
            std::chrono::steady_clock::now() - committed > bound * 5)
            break;
        EXPECT_LE(Milliseconds(took), NoWaitBound(ordinary)) << "frame " << nFrames;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const auto drawn = std::chrono::steady_clock::now() - committed;
    EXPECT_LE(Milliseconds(took), 4 * Milliseconds(ordinary) + 100) << "the frame that drew it";
    EXPECT_EQ(survey.m_pathGeometry.Points().size(), static_cast<std::size_t>(kLongWell + 1));
    EXPECT_LE(Milliseconds(drawn), Milliseconds(bound)) << "after " << nFrames << " frames";
    EXPECT_NEAR(survey.m_dblStationX, kLongWell * 0.15, 0.01) << "the new end point";
    EXPECT_GT(followed.nRowsReady, nReadyBefore) << "a repaint was asked for";
}

// Another session holds an ACCESS EXCLUSIVE lock on the stations' table, as
// a feed reloading the table in one transaction does: a frame draws the
// rows it has at once, on a connection that follows changes as on one that
// checks them itself; a command waits its few seconds and says that the
// database is busy.
TEST(FollowedWritesOnAServer, ATableLockNeitherHoldsAFrameNorACommandLong)
{
    FollowedScene followed(tvtest::DbKind::PostgreSQL);
    if (!followed.Start())
        GTEST_SKIP() << "no PostgreSQL server or off-screen context: " << followed.scene.whyNot;
    CExtOpenGl& gl = *followed.scene.engine;
    CDatabase& conn = *followed.scene.conn;
    const auto ordinary = OrdinaryFrame(gl);
    const std::vector<unsigned char> before = followed.Picture();

    // A reader that waited without end would be let go when the holder's
    // session ends, long after: the test fails rather than hangs.
    followed.scene.db->Exec("SET idle_in_transaction_session_timeout = 120000");
    followed.scene.db->Exec("BEGIN");
    followed.scene.db->Exec("TRUNCATE QX_DIRECTIONAL_SURVEY_POINT");
    followed.scene.db->Exec(LongWellStations(kUwi, 0, 10));
    for (const bool bFollowing : {true, false}) {
        SCOPED_TRACE(bFollowing ? "following" : "checking in the frame");
        if (!bFollowing) {
            conn.StopFollowing();
            conn.SetRecheckAge(std::chrono::milliseconds(0));
        }
        for (int n = 0; n < 3; ++n) {
            const auto took = TimedFrame(gl);
            EXPECT_LE(Milliseconds(took), Milliseconds(ordinary) + 400) << "frame " << n;
            EXPECT_TRUE(followed.Picture() == before) << "frame " << n << ": the kept picture";
        }
    }
    conn.SetRecheckAge(std::chrono::seconds(1));

    // A command reads the well afresh, as New Survey does.
    MessageBoxRecorder boxes;
    conn.ForgetSnapshots();
    const auto start = std::chrono::steady_clock::now();
    try {
        CDirSurveyPointSet points(&conn);
        points.OpenSurvey(kUwi, "SYSTEM");
        ADD_FAILURE() << "the stations were read through the lock";
    } catch (const CDBException& e) {
        EXPECT_TRUE(e.IsHeldByAnotherProgram()) << e.m_strStateNativeOrigin << " " << e.m_strError;
        DatabaseErrorBox(&conn, e, MB_ICONWARNING);
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(Milliseconds(waited), Milliseconds(CDatabase::kCommandLockWait) / 2);
    EXPECT_LE(Milliseconds(waited), Milliseconds(CDatabase::kCommandLockWait) + 1500);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].caption, "Database Busy");
    followed.scene.db->Exec("ROLLBACK");
}

INSTANTIATE_TEST_SUITE_P(Db, FollowedWritesTest, tvtest::AllKinds(), tvtest::KindName);
