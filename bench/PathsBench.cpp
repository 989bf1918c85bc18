// Time of one multi-view frame (four viewports) over real survey record
// sets on a throw-away SQLite well database, rendered off-screen at 800x800:
// a pad of three wells of 150 stations, twenty wells of 2,000 stations, and
// one well 5,000 m long of 10,000, 100,000 and 1,000,000 stations (the last
// 5 mm apart, every station within reach); stations drawn as lines only or
// with wire-frame spheres; floor grid, walls, wall labels, depth scales and
// depth texts shown.
//
// BM_MultiViewFrame: baseline in the same run, the same frame's geometry,
// captured from the scene while it draws, drawn again from memory arrays
// with the least GL work (FrameCapture.h). The reported time is the
// project's frame; the counter "ratio" is project / baseline.
//
// BM_SpheresAgainstLines: the long well's frame with spheres against the
// same well's frame with lines, in turn; counter "ratio" spheres / lines.
// Beside it, from one frame each, the picture of the thinned spheres
// against that of every sphere drawn: "differing_pct", the pixels that
// differ in hundredths of the path's pixels (those of the path's colour
// with every sphere drawn), and the spheres drawn each way.
#include "bench/BenchData.h"
#include "bench/BenchScene.h"
#include "bench/BenchTiming.h"
#include "bench/FrameCapture.h"
#include "tests/scene/PixelCount.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// One database per well count and station count, made once per run.
struct Field {
    std::unique_ptr<tvtest::TestDatabase> db;
    std::unique_ptr<CDynaDatabase> conn;
    std::vector<std::string> uwis;
    double dMaxTVD = 0;
};

Field* GetField(int nWells, int nStations, std::string& whyNot)
{
    static std::map<std::pair<int, int>, std::unique_ptr<Field>> fields;
    auto& slot = fields[{nWells, nStations}];
    if (slot)
        return slot.get();
    auto field = std::make_unique<Field>();
    field->db = tvtest::TestDatabase::Create(tvtest::DbKind::SQLite, whyNot);
    if (!field->db)
        return nullptr;
    if (nWells == 1) {
        // One long well, every station within reach: 5,000 m along (a
        // million stations are 5 mm apart).
        tvtest::AddGeneratedWells(*field->db, 1, 1, nStations, 5000.0 / nStations);
        field->uwis.push_back(tvtest::GeneratedUwi(1));
        const auto rows = field->db->Query("SELECT MAX(TV_DEPTH) FROM QX_DIRECTIONAL_SURVEY_POINT");
        field->dMaxTVD = rows.empty() || !rows[0][0] ? 0.0 : std::stod(*rows[0][0]);
    } else {
        // Station steps so that every well reaches about 2,000 m measured
        // depth.
        const double dStep = 2000.0 / nStations;
        field->db->Exec("BEGIN");
        for (int w = 0; w < nWells; ++w) {
            const std::string uwi = "1000" + std::to_string(10 + w) + "0100101W500";
            const auto stations = tvtest::JWell(nStations, dStep, 360.0 * w / nWells);
            field->db->InsertWellWithSurvey(uwi, "Bench " + std::to_string(w + 1), stations);
            field->uwis.push_back(uwi);
            for (const auto& s : stations)
                field->dMaxTVD = std::max(field->dMaxTVD, s.tvd);
        }
        field->db->Exec("COMMIT");
    }
    field->conn = field->db->Connect(false);
    slot = std::move(field);
    return slot.get();
}

// Args: wells, stations per well, point display (1 spheres, 2 lines).
void BM_MultiViewFrame(benchmark::State& state)
{
    const int nWells = static_cast<int>(state.range(0));
    const int nStations = static_cast<int>(state.range(1));
    const int nPointDisplay = static_cast<int>(state.range(2));
    std::string whyNot;
    Field* field = GetField(nWells, nStations, whyNot);
    if (!field || !field->conn || !field->conn->IsOpen()) {
        state.SkipWithError(("no test database: " + whyNot).c_str());
        return;
    }
    {
        bench::CBenchScene scene;
        if (!scene.Open(field->conn.get(), field->uwis, nPointDisplay, field->dMaxTVD)) {
            state.SkipWithError("no off-screen context");
            return;
        }
        CExtOpenGl& engine = *scene.m_engine;
        COffscreenGLWindow& wnd = scene.m_wnd;

        // The first frame measures the paths; the second is captured.
        engine.Redraw(ViewType::Multi);
        CCapturedFrame::Begin();
        engine.Redraw(ViewType::Multi);
        const CCapturedFrame frame = CCapturedFrame::End();

        double dProject = 0, dBaseline = 0;
        for (auto _ : state) {
            const auto t0 = bench::Clock::now();
            engine.Redraw(ViewType::Multi);
            const auto t1 = bench::Clock::now();
            frame.Draw(&wnd);
            const auto t2 = bench::Clock::now();
            dProject += bench::Seconds(t0, t1);
            dBaseline += bench::Seconds(t1, t2);
            state.SetIterationTime(bench::Seconds(t0, t1));
        }
        const double n = static_cast<double>(state.iterations());
        state.counters["stations"] = static_cast<double>(nWells) * nStations;
        state.counters["baseline_ms"] = dBaseline / n * 1000.0;
        state.counters["ratio"] = dBaseline > 0 ? dProject / dBaseline : 0.0;
        state.counters["segments"] = static_cast<double>(frame.m_nSegments);
        state.counters["texts"] = static_cast<double>(frame.m_nTexts);
        state.counters["uncaptured"] = frame.m_nUncaptured;
    }
}

// Arg: the stations of the one long well.
void BM_SpheresAgainstLines(benchmark::State& state)
{
    const int nStations = static_cast<int>(state.range(0));
    std::string whyNot;
    Field* field = GetField(1, nStations, whyNot);
    if (!field || !field->conn || !field->conn->IsOpen()) {
        state.SkipWithError(("no test database: " + whyNot).c_str());
        return;
    }
    bench::CBenchScene lines, spheres;
    if (!lines.Open(field->conn.get(), field->uwis, 2, field->dMaxTVD) ||
        !spheres.Open(field->conn.get(), field->uwis, 1, field->dMaxTVD)) {
        state.SkipWithError("no off-screen context");
        return;
    }
    // The first frames measure the paths.
    lines.Frame();
    spheres.Frame();
    CGLPrimitives& primitives = spheres.m_engine->m_primitives;
    primitives.SetSphereThinning(false);
    spheres.Frame();
    const std::vector<COLORREF> every = scenetest::AllPixels(spheres.m_wnd);
    const auto nEvery = static_cast<double>(primitives.SpheresDrawn());
    primitives.SetSphereThinning(true);
    spheres.Frame();
    const std::vector<COLORREF> thinned = scenetest::AllPixels(spheres.m_wnd);
    const auto nThinned = static_cast<double>(primitives.SpheresDrawn());
    // The path is drawn in the survey's colour, red, unlit.
    const COLORREF kPath = RGB(255, 0, 0);
    double nPathPixels = 0, nDiffering = 0;
    for (size_t i = 0; i < every.size(); ++i) {
        nPathPixels += every[i] == kPath ? 1 : 0;
        nDiffering += every[i] != thinned[i] ? 1 : 0;
    }

    double dLines = 0, dSpheres = 0;
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        lines.Frame();
        const auto t1 = bench::Clock::now();
        spheres.Frame();
        const auto t2 = bench::Clock::now();
        dLines += bench::Seconds(t0, t1);
        dSpheres += bench::Seconds(t1, t2);
        state.SetIterationTime(bench::Seconds(t1, t2));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["lines_ms"] = dLines / n * 1000.0;
    state.counters["ratio"] = dLines > 0 ? dSpheres / dLines : 0.0;
    state.counters["path_pixels"] = nPathPixels;
    state.counters["differing_pct"] = nPathPixels > 0 ? 100.0 * nDiffering / nPathPixels : 0.0;
    state.counters["spheres_drawn"] = nThinned;
    state.counters["spheres_every"] = nEvery;
}

} // namespace

BENCHMARK(BM_SpheresAgainstLines)
    ->ArgName("stations")
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_MultiViewFrame)
    ->ArgNames({"wells", "stations", "display"})
    ->Args({3, 150, 2})
    ->Args({3, 150, 1})
    ->Args({20, 2000, 2})
    ->Args({1, 10000, 2})
    ->Args({1, 100000, 2})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Frames of a second or more: left to itself the library would time each
// once, and one frame on a shared machine says little; the ratio is over
// all of them.
BENCHMARK(BM_MultiViewFrame)
    ->ArgNames({"wells", "stations", "display"})
    ->Args({20, 2000, 1})
    ->Args({1, 1000000, 2})
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
