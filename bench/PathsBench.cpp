// Time of one multi-view frame (four viewports) over real survey record
// sets on a throw-away SQLite well database, rendered off-screen at 800x800:
// a pad of three wells of 150 stations, and twenty wells of 2,000 stations;
// stations drawn as lines only or with wire-frame spheres; floor grid, walls,
// wall labels, depth scales and depth texts shown.
//
// Baseline in the same run: the same frame's geometry, captured from the
// scene while it draws, drawn again from memory arrays with the least GL
// work (FrameCapture.h). The reported time is the project's frame; the
// counter "ratio" is project / baseline.
#include "bench/BenchData.h"
#include "bench/BenchScene.h"
#include "bench/BenchTiming.h"
#include "bench/FrameCapture.h"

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
    // Station steps so that every well reaches about 2,000 m measured depth.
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

} // namespace

BENCHMARK(BM_MultiViewFrame)
    ->ArgNames({"wells", "stations", "display"})
    ->Args({3, 150, 2})
    ->Args({3, 150, 1})
    ->Args({20, 2000, 2})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A frame of seconds: left to itself the library would time it once, and
// one frame on a shared machine says little; the ratio is over all of them.
BENCHMARK(BM_MultiViewFrame)
    ->ArgNames({"wells", "stations", "display"})
    ->Args({20, 2000, 1})
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
