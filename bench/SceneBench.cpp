// Frame times of the scene engine, rendered off-screen.
#include "platform/gl/OffscreenWindow.h"
#include "scene/ExtOpenGl.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Frame(benchmark::State& state)
{
    const int nViewType = static_cast<int>(state.range(0));
    COffscreenGLWindow wnd(800, 800);
    CExtOpenGl engine;
    if (!engine.SetWindow(&wnd)) {
        state.SkipWithError("no off-screen context");
        return;
    }
    engine.m_pView = &wnd;
    for (int i = 0; i < 3; ++i)
        engine.AddSurvey(nullptr, nullptr);
    for (auto _ : state)
        engine.Redraw(nViewType);
    GLMakeNoneCurrent();
}

} // namespace

// Plan view, multi view (four viewports) and fly view.
BENCHMARK(BM_Frame)->Arg(1)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
