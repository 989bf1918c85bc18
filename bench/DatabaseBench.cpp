// The size of the well database must not show in the time of a frame or
// grow the Select Survey list faster than the list itself. Measured side by
// side in one run on throw-away SQLite databases made with the schema's
// indexes:
//
//   BM_FrameByDatabaseSize   the multi-view frame of 1 and of 20 wells (500
//                            stations each) in a database of those wells
//                            alone (demo-sized) and in one where they sit
//                            among 5,000 wells of 200 stations; "steady" the
//                            frames while a well is shown, "after_reading"
//                            the first frame after the wells' sets were read
//                            again as New Survey reads them. Counter "ratio":
//                            large database / demo-sized one.
//   BM_SelectSurveyByWells   opening Select Survey (its well list of every
//                            well with a SYSTEM survey) on a province's
//                            wells (names in no order, three surveys each,
//                            a prognosis among them, 50 stations each), 500
//                            of them and 5,000 or 50,000, on SQLite and on
//                            the PostgreSQL server; each opening checks that
//                            the list is the one a survey query per well
//                            gives. Counter "ratio": the larger database (the
//                            mean of its openings) / 500 wells (the least of
//                            three openings a round, timed once the server
//                            is idle: no other session at work); linear is
//                            10 and 100.
//   BM_ServerFrame           the navigation frame (the frame a held key or
//                            the wheel draws, again and again) of 1 and of
//                            20 wells on the PostgreSQL server the test
//                            command starts (TOLVANE_PG_*), through a
//                            snapshot connection and through a dynaset one
//                            ("Dynaset" y, the command-line start's
//                            default), against the same wells on SQLite.
//                            The kept rows are checked against the database
//                            once their age has passed, as they are while a
//                            user navigates. Counters "snapshot_ratio" and
//                            "dynaset_ratio": PostgreSQL / SQLite.
//   BM_FrameAfterCommit      a well of 1,000,000 stations shown (lines, the
//                            multi view) on SQLite and on the PostgreSQL
//                            server, on a connection that follows others'
//                            commits as the program's does, against an
//                            ordinary frame (the median of five): the frame
//                            right after another program commits to an
//                            unrelated table ("unrelated_ratio") and once
//                            the follower has read the well again after it
//                            ("unrelated_read_ratio"; beside it a frame
//                            after as long a pause without any commit,
//                            "idle_ratio"); the frame right after
//                            a feed appends 60 stations to the shown well
//                            ("feed_ratio") and the frame that draws them
//                            ("drawn_ratio", which places the well anew as
//                            a well's first frame does), with the seconds
//                            from the feed's commit until a frame can draw
//                            them ("drawn_after_s") and the follower's
//                            reading of the well ("reread_s"). Beside them
//                            the frame after an unrelated commit on a
//                            connection that checks its kept rows itself,
//                            in the frame ("checking_ratio"). Three rounds,
//                            the medians.
#include "app/SelectSurveyDlg.h"
#include "app/TolvaneApp.h"
#include "bench/BenchApp.h"
#include "bench/BenchData.h"
#include "bench/BenchScene.h"
#include "bench/BenchTiming.h"
#include "data/DirSurveyPointSet.h"
#include "data/DirSurveySet.h"
#include "res/Resource.h"
#include "tests/support/WellListByWell.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kShownWells = 20;
constexpr int kShownStations = 500;

struct Database {
    std::unique_ptr<tvtest::TestDatabase> db;
    std::unique_ptr<CDynaDatabase> conn;
    std::vector<std::string> shown;   // the wells the frames show
    double dMaxTVD = 0;
};

// The 20 shown wells in a database of kind, among nOthers generated wells
// of 200 stations (SQLite only).
std::unique_ptr<Database> MakeDatabase(tvtest::DbKind kind, int nOthers, std::string& whyNot)
{
    auto d = std::make_unique<Database>();
    d->db = tvtest::TestDatabase::Create(kind, whyNot);
    if (!d->db)
        return nullptr;
    d->db->Exec("BEGIN");
    for (int w = 0; w < kShownWells; ++w) {
        const std::string uwi = "1000" + std::to_string(10 + w) + "0100101W500";
        const auto stations = tvtest::JWell(kShownStations, 2000.0 / kShownStations, 18.0 * w);
        d->db->InsertWellWithSurvey(uwi, "Shown " + std::to_string(w + 1), stations);
        d->shown.push_back(uwi);
        for (const auto& s : stations)
            d->dMaxTVD = std::max(d->dMaxTVD, s.tvd);
    }
    if (nOthers > 0)
        tvtest::AddGeneratedWells(*d->db, 1, nOthers, 200);
    d->db->Exec("COMMIT");
    d->conn = d->db->Connect(false);
    return d;
}

Database* GetDatabase(int nOthers, std::string& whyNot)
{
    static std::map<int, std::unique_ptr<Database>> made;
    auto& slot = made[nOthers];
    if (!slot)
        slot = MakeDatabase(tvtest::DbKind::SQLite, nOthers, whyNot);
    return slot.get();
}

// A scene of the first nShown wells of d over connection.
bool OpenShown(Database* d, CDatabase* pConnection, int nShown, bench::CBenchScene& scene)
{
    const std::vector<std::string> uwis(d->shown.begin(), d->shown.begin() + nShown);
    return scene.Open(pConnection, uwis, 2, d->dMaxTVD);
}

// Args: wells shown (1 or 20), 0 steady frames / 1 frames after reading.
void BM_FrameByDatabaseSize(benchmark::State& state)
{
    const int nShown = static_cast<int>(state.range(0));
    const bool bAfterReading = state.range(1) != 0;
    std::string whyNot;
    Database* small = GetDatabase(0, whyNot);
    Database* large = small ? GetDatabase(5000 - kShownWells, whyNot) : nullptr;
    if (!small || !large) {
        state.SkipWithError(("no test database: " + whyNot).c_str());
        return;
    }
    bench::CBenchScene smallScene;
    bench::CBenchScene largeScene;
    if (!OpenShown(small, small->conn.get(), nShown, smallScene) ||
        !OpenShown(large, large->conn.get(), nShown, largeScene)) {
        state.SkipWithError("no off-screen context");
        return;
    }
    smallScene.Frame();
    largeScene.Frame();
    double dSmall = 0, dLarge = 0;
    for (auto _ : state) {
        if (bAfterReading)
            smallScene.ReadAgain();
        const auto t0 = bench::Clock::now();
        smallScene.Frame();
        const auto t1 = bench::Clock::now();
        if (bAfterReading)
            largeScene.ReadAgain();
        const auto t2 = bench::Clock::now();
        largeScene.Frame();
        const auto t3 = bench::Clock::now();
        dSmall += bench::Seconds(t0, t1);
        dLarge += bench::Seconds(t2, t3);
        state.SetIterationTime(bench::Seconds(t2, t3));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["demo_sized_ms"] = dSmall / n * 1000.0;
    state.counters["ratio"] = dSmall > 0 ? dLarge / dSmall : 0.0;
}

// Args: wells shown (1 or 20).
void BM_ServerFrame(benchmark::State& state)
{
    const int nShown = static_cast<int>(state.range(0));
    std::string whyNot;
    Database* lite = GetDatabase(0, whyNot);
    static std::unique_ptr<Database> server;
    static std::unique_ptr<CDynaDatabase> dynaset;
    if (lite && !server) {
        server = MakeDatabase(tvtest::DbKind::PostgreSQL, 0, whyNot);
        if (server)
            dynaset = server->db->Connect(true);
    }
    if (!lite || !server) {
        state.SkipWithError(("no test database: " + whyNot).c_str());
        return;
    }
    bench::CBenchScene liteScene, snapshotScene, dynasetScene;
    if (!OpenShown(lite, lite->conn.get(), nShown, liteScene) ||
        !OpenShown(server.get(), server->conn.get(), nShown, snapshotScene) ||
        !OpenShown(server.get(), dynaset.get(), nShown, dynasetScene)) {
        state.SkipWithError("no off-screen context");
        return;
    }
    bench::CBenchScene* scenes[3] = {&liteScene, &snapshotScene, &dynasetScene};
    for (bench::CBenchScene* scene : scenes)
        scene->Frame();
    double seconds[3] = {0, 0, 0};
    for (auto _ : state) {
        double dFrame = 0;
        for (int k = 0; k < 3; ++k) {
            const auto t0 = bench::Clock::now();
            scenes[k]->Frame();
            dFrame = bench::Seconds(t0, bench::Clock::now());
            seconds[k] += dFrame;
        }
        state.SetIterationTime(dFrame);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["sqlite_ms"] = seconds[0] / n * 1000.0;
    state.counters["snapshot_ms"] = seconds[1] / n * 1000.0;
    state.counters["snapshot_ratio"] = seconds[0] > 0 ? seconds[1] / seconds[0] : 0.0;
    state.counters["dynaset_ratio"] = seconds[0] > 0 ? seconds[2] / seconds[0] : 0.0;
}

// A well of nStations stations 5 mm apart (5,000 m along a straight hole
// falling east), written by the database itself, on either kind.
void AddLongWell(tvtest::TestDatabase& db, const std::string& uwi, int nFirst, int nEnd)
{
    db.Exec("WITH RECURSIVE s(i) AS (SELECT " + std::to_string(nFirst) +
            " UNION ALL SELECT i + 1 FROM s WHERE i < " + std::to_string(nEnd - 1) +
            ") INSERT INTO QX_DIRECTIONAL_SURVEY_POINT (UWI, DIR_SURVEY_ID, MEASURED_DEPTH, "
            "TV_DEPTH, DEVIATION_N, DEVIATION_E, VERTICAL_SECTION) SELECT '" + uwi +
            "', 'SYSTEM', i * 0.005, i * 0.004, 0, i * 0.003, i * 0.003 FROM s");
}

// Args: database kind (0 SQLite, 1 PostgreSQL).
void BM_FrameAfterCommit(benchmark::State& state)
{
    constexpr int kStations = 1000000;
    constexpr int kFed = 60;
    const auto kind = state.range(0) == 0 ? tvtest::DbKind::SQLite : tvtest::DbKind::PostgreSQL;
    std::string whyNot;
    auto db = tvtest::TestDatabase::Create(kind, whyNot);
    if (!db) {
        state.SkipWithError(("no test database: " + whyNot).c_str());
        return;
    }
    const std::string uwi = "100010100101W500";
    db->InsertWell(uwi, "Long well");
    db->InsertSurvey(uwi);
    AddLongWell(*db, uwi, 0, kStations);
    auto conn = db->Connect(false);
    conn->FollowChanges(nullptr);
    bench::CBenchScene scene;
    if (!scene.Open(conn.get(), {uwi}, 2, kStations * 0.004)) {
        state.SkipWithError("no off-screen context");
        return;
    }
    auto timedFrame = [&scene] {
        const auto t0 = bench::Clock::now();
        scene.Frame();
        return bench::Seconds(t0, bench::Clock::now());
    };
    auto follower = [&conn] {
        const auto t0 = bench::Clock::now();
        conn->WaitForFollower(std::chrono::minutes(10));
        return bench::Seconds(t0, bench::Clock::now());
    };
    timedFrame();
    timedFrame();
    follower();
    std::vector<double> ordinary, unrelated, unrelatedRead, idle, fed, drawn, drawnAfter, reread,
        checking;
    int nFed = 0;
    for (auto _ : state) {
        std::vector<double> frames;
        for (int i = 0; i < 5; ++i)
            frames.push_back(timedFrame());
        const double dOrdinary = bench::Median(frames);
        ordinary.push_back(dOrdinary);

        db->Exec("INSERT INTO QX_SYMBOL (SHORT_FORM, CATEGORY, FILENAME) VALUES ('ls', 'rock', "
                 "'limestone.wmf')");
        unrelated.push_back(timedFrame() / dOrdinary);
        reread.push_back(follower());
        unrelatedRead.push_back(timedFrame() / dOrdinary);
        // A frame after the program sat as long without a commit: what a
        // frame after a pause costs anyway (caches gone cold).
        std::this_thread::sleep_for(std::chrono::duration<double>(reread.back()));
        idle.push_back(timedFrame() / dOrdinary);

        const auto committed = bench::Clock::now();
        AddLongWell(*db, uwi, kStations + nFed, kStations + nFed + kFed);
        nFed += kFed;
        fed.push_back(timedFrame() / dOrdinary);
        follower();
        drawnAfter.push_back(bench::Seconds(committed, bench::Clock::now()));
        const std::size_t nBefore = scene.m_engine->m_arrSurveys[0]->m_pathGeometry.Points().size();
        drawn.push_back(timedFrame() / dOrdinary);
        if (scene.m_engine->m_arrSurveys[0]->m_pathGeometry.Points().size() !=
            nBefore + kFed) {
            state.SkipWithError("the fed stations were not drawn");
            break;
        }
        state.SetIterationTime(dOrdinary);
    }
    // The same unrelated commit on a connection that checks its kept rows
    // itself, once they are older than its re-check age.
    conn->StopFollowing();
    conn->SetRecheckAge(std::chrono::milliseconds(0));
    timedFrame();
    for (int i = 0; i < 3; ++i) {
        db->Exec(i % 2 ? "INSERT INTO QX_SYMBOL (SHORT_FORM, CATEGORY) VALUES ('ls', 'rock')"
                       : "DELETE FROM QX_SYMBOL WHERE SHORT_FORM = 'ls'");
        checking.push_back(timedFrame() / bench::Median(ordinary));
    }
    state.counters["ordinary_ms"] = bench::Median(ordinary) * 1000.0;
    state.counters["unrelated_ratio"] = bench::Median(unrelated);
    state.counters["unrelated_read_ratio"] = bench::Median(unrelatedRead);
    state.counters["idle_ratio"] = bench::Median(idle);
    state.counters["feed_ratio"] = bench::Median(fed);
    state.counters["drawn_ratio"] = bench::Median(drawn);
    state.counters["drawn_after_s"] = bench::Median(drawnAfter);
    state.counters["reread_s"] = bench::Median(reread);
    state.counters["checking_ratio"] = bench::Median(checking);
}

// The Select Survey dialog opened as New Survey opens it, and closed: the
// time until it takes its first event, and the rows of its well list.
std::pair<double, std::vector<tvtest::NameAndUwi>> OpenSelectSurvey(CDynaDatabase* pConnection)
{
    pConnection->ForgetSnapshots();
    CDirSurveySet surveys;
    CDirSurveyPointSet points;
    surveys.m_pDatabase = pConnection;
    points.m_pDatabase = pConnection;
    CSelectSurveyDlg dlg(nullptr);
    dlg.m_pSurveySet = &surveys;
    dlg.m_pPointSet = &points;
    bench::Clock::time_point shown;
    std::vector<tvtest::NameAndUwi> listed;
    wxTheApp->CallAfter([&] {
        shown = bench::Clock::now();
        for (int k = 0; k < dlg.m_listWells.GetItemCount(); ++k)
            listed.emplace_back(dlg.m_listWells.GetItemText(k, 0), dlg.m_listWells.GetItemText(k, 1));
        dlg.EndDialog(IDCANCEL_RES);
    });
    const auto start = bench::Clock::now();
    dlg.DoModal();
    return {bench::Seconds(start, shown), std::move(listed)};
}

// A province's wells (tvtest::AddProvinceWells: names in no order, three
// surveys of 50 stations each, a prognosis among them) in a database of
// kind, with the list the dialog would have built by one survey query per
// well; made once per run.
struct ProvinceWells {
    std::unique_ptr<tvtest::TestDatabase> db;
    std::unique_ptr<CDynaDatabase> conn;
    std::vector<tvtest::NameAndUwi> byWell;
};

ProvinceWells* GetProvinceWells(tvtest::DbKind kind, int nWells, std::string& whyNot)
{
    static std::map<std::pair<tvtest::DbKind, int>, std::unique_ptr<ProvinceWells>> made;
    auto& slot = made[{kind, nWells}];
    if (slot)
        return slot.get();
    auto w = std::make_unique<ProvinceWells>();
    w->db = tvtest::TestDatabase::Create(kind, whyNot);
    if (!w->db)
        return nullptr;
    tvtest::AddProvinceWells(*w->db, nWells, 50);
    w->conn = w->db->Connect(false);
    w->byWell = tvtest::TiesByUwi(tvtest::OneQueryPerWell(w->conn.get()));
    slot = std::move(w);
    return slot.get();
}

// Waits until no other session of the server is at work (a vacuum, another
// benchmark's statements) for a second in a row; two minutes at most.
void WaitUntilIdle(tvtest::TestDatabase& db)
{
    const auto give_up = bench::Clock::now() + std::chrono::minutes(2);
    int nQuiet = 0;
    while (nQuiet < 5 && bench::Clock::now() < give_up) {
        const auto rows = db.Query("SELECT count(*) FROM pg_stat_activity WHERE state = 'active' "
                                   "AND pid <> pg_backend_pid()");
        const bool bQuiet = !rows.empty() && rows[0][0] && *rows[0][0] == "0";
        nQuiet = bQuiet ? nQuiet + 1 : 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

// Args: database kind (0 SQLite, 1 PostgreSQL), the wells of the larger
// database (5,000 or 50,000).
void BM_SelectSurveyByWells(benchmark::State& state)
{
    const auto kind = state.range(0) == 0 ? tvtest::DbKind::SQLite : tvtest::DbKind::PostgreSQL;
    const int nMany = static_cast<int>(state.range(1));
    std::string whyNot;
    ProvinceWells* few = GetProvinceWells(kind, 500, whyNot);
    ProvinceWells* many = few ? GetProvinceWells(kind, nMany, whyNot) : nullptr;
    if (!few || !many) {
        state.SkipWithError(("no test database: " + whyNot).c_str());
        return;
    }
    // The server settles after the databases were filled (autovacuum, the
    // other benchmark's sessions) before anything is timed.
    if (kind == tvtest::DbKind::PostgreSQL)
        WaitUntilIdle(*few->db);
    // The 500-well opening is the baseline: the least of several, where
    // the machine's noise adds least.
    double dFew = 0, dMany = 0;
    for (auto _ : state) {
        for (int k = 0; k < 3; ++k) {
            const auto [a, listedFew] = OpenSelectSurvey(few->conn.get());
            if (tvtest::TiesByUwi(listedFew) != few->byWell) {
                state.SkipWithError("the well list is not the one of a survey query per well");
                return;
            }
            dFew = dFew > 0 ? std::min(dFew, a) : a;
        }
        const auto [b, listedMany] = OpenSelectSurvey(many->conn.get());
        if (tvtest::TiesByUwi(listedMany) != many->byWell) {
            state.SkipWithError("the well list is not the one of a survey query per well");
            return;
        }
        dMany += b;
        state.SetIterationTime(b);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["listed"] = static_cast<double>(many->byWell.size());
    state.counters["wells_500_ms"] = dFew * 1000.0;
    state.counters["ratio"] = dFew > 0 ? dMany / n / dFew : 0.0;
}

} // namespace

BENCHMARK(BM_FrameByDatabaseSize)
    ->ArgNames({"wells", "after_reading"})
    ->Args({1, 0})
    ->Args({20, 0})
    ->Args({1, 1})
    ->Args({20, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectSurveyByWells)
    ->ArgNames({"postgres", "wells"})
    ->Args({0, 5000})
    ->Args({0, 50000})
    ->Args({1, 5000})
    ->Args({1, 50000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameAfterCommit)
    ->ArgNames({"postgres"})
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServerFrame)
    ->ArgNames({"wells"})
    ->Arg(1)
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
