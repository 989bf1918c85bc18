// New Survey of a hundred wells one after another, in a process of its own
// (what an earlier benchmark left in malloc's heap would hide the growth):
//
//   BM_WellsOneAfterAnother      New Survey of 100 wells of 10,000 stations
//                                one after another, their stations as
//                                spheres (argument 1) or as lines (2): what
//                                the program's caches keep after the first
//                                well and after the last ("caches_MB": kept
//                                rows, whether the connection keeps them or
//                                the shown well's sets hold them, and the
//                                path geometry), the heap in use (malloc's
//                                own count, which the GL driver's memory is
//                                part of) and the resident size, each with
//                                its ratio last / first; the sphere lists
//                                kept at the end.
#include "app/TolvaneApp.h"
#include "bench/BenchApp.h"
#include "bench/BenchData.h"
#include "bench/BenchMemory.h"
#include "bench/BenchTiming.h"
#include "platform/msgbox/MessageBox.h"
#include "res/Resource.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// What the program's caches keep: the kept rows (the connection's own and
// those the shown wells' record sets hold) and the shown paths' geometry.
double CachesMB()
{
    CTolvaneApp& app = bench::App();
    const CSnapshotCache::Usage rows = app.m_pDatabase->GetKeptRowsUsage();
    std::size_t n = rows.nKeptBytes + rows.nHeldBytes;
    for (const auto& survey : app.m_openGL.m_arrSurveys)
        n += survey->m_pathGeometry.Bytes() + survey->m_prognosisGeometry.Bytes();
    return static_cast<double>(n) / 1048576.0;
}

void BM_WellsOneAfterAnother(benchmark::State& state)
{
    constexpr int kWells = 100;
    constexpr int kStations = 10000;
    const bool bSpheres = state.range(0) == 1;
    std::string whyNot;
    auto db = tvtest::TestDatabase::Create(tvtest::DbKind::SQLite, whyNot);
    if (!db) {
        state.SkipWithError(("no test database: " + whyNot).c_str());
        return;
    }
    tvtest::AddGeneratedWells(*db, 1, kWells, kStations);
    const std::string dir = bench::MakeTempDir();
    {
        std::ofstream settings(dir + "/QUARLEX32.INI", std::ios::binary);
        for (int w = 1; w <= kWells; ++w)
            settings << "[Tolvane-" << tvtest::GeneratedUwi(w) << "]\r\nm_bPointDisplay="
                     << (bSpheres ? 1 : 0) << "\r\n";
    }
    MessageBoxRecorder boxes(IDOK);
    if (!bench::StartApplication(*db, dir) || !bench::OpenMainWindow(640, 560)) {
        state.SkipWithError("no application window");
        return;
    }
    double dFirst[3] = {}, dLast[3] = {};
    double dSeconds = 0;
    for (auto _ : state) {
        for (int w = 1; w <= kWells; ++w) {
            const auto t0 = bench::Clock::now();
            if (!bench::ChooseWell(ID_NEW_SURVEY, tvtest::GeneratedUwi(w))) {
                state.SkipWithError("a well was not chosen");
                break;
            }
            dSeconds += bench::Seconds(t0, bench::Clock::now());
            double* pAt = w == 1 ? dFirst : w == kWells ? dLast : nullptr;
            if (pAt) {
                pAt[0] = CachesMB();
                pAt[1] = bench::HeapInUseMB();
                pAt[2] = bench::ResidentMB("VmRSS");
            }
        }
        state.SetIterationTime(dSeconds);
    }
    state.counters["new_survey_s"] = dSeconds / kWells;
    const char* names[3] = {"caches", "heap", "rss"};
    for (int k = 0; k < 3; ++k) {
        state.counters[std::string(names[k]) + "_first_MB"] = dFirst[k];
        state.counters[std::string(names[k]) + "_last_MB"] = dLast[k];
        state.counters[std::string(names[k]) + "_ratio"] = dFirst[k] > 0 ? dLast[k] / dFirst[k] : 0.0;
    }
    state.counters["sphere_lists"] =
        static_cast<double>(bench::App().m_openGL.m_primitives.SphereListCount());
    bench::StopApplication();
    fs::remove_all(dir);
}

} // namespace

BENCHMARK(BM_WellsOneAfterAnother)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
