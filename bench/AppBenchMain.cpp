// main() of the benchmarks that run under the application object: the
// toolkit is started before the first benchmark and stopped after the last.
#include "bench/BenchApp.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!bench::StartToolkit())
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::StopToolkit();
    return 0;
}
