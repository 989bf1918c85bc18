// Commands whose time grew with the size of what they read, in-process
// under the application object, each against a baseline in the same run:
//
//   BM_NewSurveyMillionStations  New Survey of a well of 1,000,000 stations
//                                (the Select Survey dialog, the sets read,
//                                lithology, tops, segment profile and the
//                                first frame) against reading the same
//                                stations once with the least work ODBC
//                                allows (bound columns, blocks of rows);
//                                counter "ratio"; "exact_ratio" against the
//                                same read with SQLite's column of whole
//                                numbers, which New Survey must read to keep
//                                every double exact, made just before and
//                                just after the command (their mean). Three
//                                runs, each in an application just started;
//                                the ratios are their medians (and
//                                "exact_ratio_min", "_max"). Beside the time, the most
//                                memory the command took ("peak_MB": the
//                                process's peak resident size less its size
//                                before) against the same for one read of
//                                the stations into kept rows through a
//                                record set ("kept_read_MB"), and their
//                                ratio "memory_ratio"; "kept_MB" is what the
//                                kept rows of that read hold;
//                                "floor_multiple" the peak against the four
//                                columns the path is drawn from, as doubles
//                                (32 MB). The well is 5,000 m long, its
//                                stations 5 mm apart, every one drawn (as
//                                spheres, the display a well without
//                                settings gets).
//   BM_StartupLargeSettings      start-up from the switch to the settings
//                                file to the shown main window, with a 50 MB
//                                settings file against a small one; counters
//                                "extra_s" (the difference) and "ratio".
#include "app/TolvaneApp.h"
#include "bench/BenchApp.h"
#include "bench/BenchData.h"
#include "bench/BenchMemory.h"
#include "bench/BenchTiming.h"
#include "data/DirSurveyPointSet.h"
#include "data/DirSurveySet.h"
#include "platform/msgbox/MessageBox.h"
#include "res/Resource.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kMillion = 1000000;

double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_NewSurveyMillionStations(benchmark::State& state)
{
    std::string whyNot;
    auto db = tvtest::TestDatabase::Create(tvtest::DbKind::SQLite, whyNot);
    if (!db) {
        state.SkipWithError(("no test database: " + whyNot).c_str());
        return;
    }
    const std::string uwi = tvtest::GeneratedUwi(1);
    // 5,000 m along, stations 5 mm apart: every one within reach, so every
    // one is placed and drawn.
    tvtest::AddGeneratedWells(*db, 1, 1, kMillion, 0.005);
    const std::string dir = bench::MakeTempDir();
    MessageBoxRecorder boxes(IDOK);
    // Each run's ratios; the counters give their medians. The machine's
    // speed drifts by half from one ten seconds to the next, so the command
    // is timed between two plain reads with the whole-number column and
    // set against their mean.
    std::vector<double> exactRatios, ratios, cpuRatios;
    std::vector<double> commandTimes, plainTimes, exactTimes, keptReadTimes;
    double dKeptRead = 0, dKept = 0, dPeak = 0, dPlainPeak = 0;
    for (auto _ : state) {
        // Every run is the first New Survey of an application just started.
        if (!bench::StartApplication(*db, dir) || !bench::OpenMainWindow(640, 560)) {
            state.SkipWithError("no application window");
            break;
        }
        auto plain = db->Connect(false);
        const double c0 = ThreadCpuSeconds();
        const auto t0 = bench::Clock::now();
        long nRows = 0;
        dPlainPeak = bench::PeakGrowthMB([&] { nRows = bench::ReadStationsPlainly(*plain, uwi); });
        const double dPlain = bench::Seconds(t0, bench::Clock::now());
        const double dCpuPlain = ThreadCpuSeconds() - c0;
        // One read of the stations into kept rows, on a connection of its
        // own that goes with it.
        dKeptRead = bench::PeakGrowthMB([&] {
            auto keeping = db->Connect(false);
            CDirSurveyPointSet points(keeping.get());
            points.m_strFilter = CDirSurveyPointSet::SurveyFilter(uwi, "SYSTEM");
            const auto tk = bench::Clock::now();
            points.Open(CRecordset::snapshot, nullptr, CRecordset::none);
            keptReadTimes.push_back(bench::Seconds(tk, bench::Clock::now()));
            dKept = points.GetKeptRows() ? points.GetKeptRows()->Bytes() / 1048576.0 : 0.0;
        });
        const auto te0 = bench::Clock::now();
        const long nExactBefore = bench::ReadStationsPlainly(*plain, uwi, true);
        const double dExactBefore = bench::Seconds(te0, bench::Clock::now());
        bool bChosen = false;
        const double c2 = ThreadCpuSeconds();
        const auto t2 = bench::Clock::now();
        dPeak = bench::PeakGrowthMB([&] { bChosen = bench::ChooseWell(ID_NEW_SURVEY, uwi); });
        const double dCommand = bench::Seconds(t2, bench::Clock::now());
        const double dCpuCommand = ThreadCpuSeconds() - c2;
        // The spheres the last frame drew of the million (thinned).
        state.counters["spheres_drawn"] =
            static_cast<double>(bench::App().m_openGL.m_primitives.SpheresDrawn());
        const auto te1 = bench::Clock::now();
        const long nExactAfter = bench::ReadStationsPlainly(*plain, uwi, true);
        const double dExactAfter = bench::Seconds(te1, bench::Clock::now());
        plain.reset();
        bench::StopApplication();
        if (nRows != kMillion || nExactBefore != kMillion || nExactAfter != kMillion || !bChosen) {
            state.SkipWithError("the well was not read or not chosen");
            break;
        }
        const double dExact = (dExactBefore + dExactAfter) / 2.0;
        commandTimes.push_back(dCommand);
        plainTimes.push_back(dPlain);
        exactTimes.push_back(dExact);
        exactRatios.push_back(dCommand / dExact);
        ratios.push_back(dCommand / dPlain);
        cpuRatios.push_back(dCpuPlain > 0 ? dCpuCommand / dCpuPlain : 0.0);
        state.SetIterationTime(dCommand);
    }
    state.counters["plain_MB"] = dPlainPeak;
    state.counters["command_s"] = bench::Median(commandTimes);
    state.counters["read_once_s"] = bench::Median(plainTimes);
    state.counters["ratio"] = bench::Median(ratios);
    // Against the plain reads that also ask for SQLite's whole numbers,
    // the database work New Survey cannot leave out: the reads just before
    // and just after the command.
    state.counters["read_exact_s"] = bench::Median(exactTimes);
    state.counters["exact_ratio"] = bench::Median(exactRatios);
    state.counters["exact_ratio_min"] =
        exactRatios.empty() ? 0.0 : *std::min_element(exactRatios.begin(), exactRatios.end());
    state.counters["exact_ratio_max"] =
        exactRatios.empty() ? 0.0 : *std::max_element(exactRatios.begin(), exactRatios.end());
    // The record set's own read of the stations into kept rows (part of
    // New Survey).
    state.counters["kept_read_s"] = bench::Median(keptReadTimes);
    // The processor time of the thread that runs both (the drivers' and
    // SQLite's work included, the GL rasterizer's threads not).
    state.counters["cpu_ratio"] = bench::Median(cpuRatios);
    state.counters["peak_MB"] = dPeak;
    state.counters["kept_read_MB"] = dKeptRead;
    state.counters["kept_MB"] = dKept;
    state.counters["memory_ratio"] = dKeptRead > 0 ? dPeak / dKeptRead : 0.0;
    // The least any viewer of the path must hold: the four columns it
    // draws from (depth, true vertical depth, north, east) as doubles.
    const double dFloorMB = 4.0 * sizeof(double) * kMillion / 1048576.0;
    state.counters["floor_multiple"] = dPeak / dFloorMB;
    fs::remove_all(dir);
}

// A settings file of about nBytes: one section per well as the Display
// Settings page writes it, the recent wells, and the section start-up reads
// last of all.
void WriteSettings(const std::string& path, size_t nBytes)
{
    std::ofstream out(path, std::ios::binary);
    size_t written = 0;
    for (int w = 0; written < nBytes; ++w) {
        std::string section = "[Tolvane-" + tvtest::GeneratedUwi(w) + "]\r\n";
        for (const char* key :
             {"m_bScale=1", "m_bShowAzimuth=1", "m_bShowWireFrame=0", "m_bLithNorth=1",
              "m_bLithEast=1", "m_bLithSouth=0", "m_bLithWest=0", "m_nLineSizeMinor=2",
              "m_nLineSizeMajor=3", "m_nColor=255", "m_nBGColor=16777215", "m_nTextColor=0",
              "m_nColumnSize=20", "m_flPointSize=5.00", "m_dblScale=200.00", "m_flScaleEW=10.00",
              "m_flScaleNS=10.00", "m_flLithEW=10.00", "m_flLithNS=10.00", "m_bNorthWall=0",
              "m_bSouthWall=0", "m_bEastWall=0", "m_bWestWall=0", "m_bWallCorners=0",
              "m_bShowPrognosis=0", "m_bPointDisplay=1", "m_bShowTextMarkers=0",
              "m_flOpacity=0.50", "m_strNorthLabel=N", "m_strSouthLabel=S", "m_strEastLabel=E",
              "m_strWestLabel=W", "m_Nx=0.00", "m_Ny=100.00", "m_Sx=0.00", "m_Sy=-150.00",
              "m_Ex=100.00", "m_Ey=0.00", "m_Wx=-200.00", "m_Wy=0.00", "m_bTops=1",
              "m_dblLogTopEW=10.00", "m_dblLogTopNS=10.00", "m_bGridNumbers=1", "m_nColEast=1",
              "m_nColWest=1", "m_nRowNorth=1", "m_nRowSouth=1", "m_bShowHB=0",
              "m_nHBLineSize=2", "m_nHBColor=0"})
            section += std::string(key) + "\r\n";
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 5; ++c)
                section += "m_spins[" + std::to_string(r) + "][" + std::to_string(c) +
                           "]=" + (c == 2 ? "5000.00000" : "0.00000") + "\r\n";
        out << section;
        written += section.size();
    }
    out << "[Survey MRU]\r\nMRU1=GENERATED 1$" << tvtest::GeneratedUwi(1) << "\r\n";
    out << "[Tolvane-]\r\nm_nBGColor=16777215\r\nm_spins[0][2]=5000.00000\r\n";
}

double StartUp(const std::string& settings)
{
    // A fresh process would parse the file: the one kept from the last
    // round is made stale.
    const timespec now[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
    utimensat(AT_FDCWD, settings.c_str(), now, 0);
    CTolvaneApp& app = bench::App();
    app.m_strSettingsFile = settings;
    const auto t0 = bench::Clock::now();
    app.UseSettingsFile();
    const bool bShown = bench::OpenMainWindow(640, 560);
    const auto t1 = bench::Clock::now();
    bench::CloseMainWindow();
    return bShown ? bench::Seconds(t0, t1) : -1.0;
}

void BM_StartupLargeSettings(benchmark::State& state)
{
    std::string whyNot;
    auto db = tvtest::TestDatabase::Create(tvtest::DbKind::SQLite, whyNot);
    if (!db) {
        state.SkipWithError(("no test database: " + whyNot).c_str());
        return;
    }
    const std::string dir = bench::MakeTempDir();
    MessageBoxRecorder boxes(IDOK);
    if (!bench::StartApplication(*db, dir)) {
        state.SkipWithError("no connection");
        return;
    }
    const std::string small = dir + "/small.tvs";
    const std::string large = dir + "/large.tvs";
    WriteSettings(small, 1);
    WriteSettings(large, 50u << 20);
    double dSmall = 0, dLarge = 0;
    for (auto _ : state) {
        const double a = StartUp(small);
        const double b = StartUp(large);
        if (a < 0 || b < 0) {
            state.SkipWithError("no main window");
            break;
        }
        dSmall += a;
        dLarge += b;
        state.SetIterationTime(b);
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["small_file_s"] = dSmall / n;
    state.counters["extra_s"] = (dLarge - dSmall) / n;
    state.counters["ratio"] = dSmall > 0 ? dLarge / dSmall : 0.0;
    state.counters["file_MB"] = static_cast<double>(fs::file_size(large)) / (1 << 20);
    bench::StopApplication();
    fs::remove_all(dir);
}

} // namespace

BENCHMARK(BM_NewSurveyMillionStations)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_StartupLargeSettings)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
