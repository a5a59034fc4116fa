// Laying out and drawing a whole phone screen of table rows through the Cairo canvas, against
// the 16.7 ms a frame may take at 60 frames per second.
#include <chrono>
#include <cmath>

#include <benchmark/benchmark.h>

#include "bench/TableScreen.h"
#include "kit/gfx/CairoCanvas.h"

namespace {

using qbbench::kScreenScale;
using qbbench::kScreenSize;
using qbbench::TableScreen;

constexpr double kFrameBudgetMs = 1000.0 / 60;

// Argument 0: the same screen every frame (drawing only). 1: the table moves on each frame, as
// in a flick, so rows are laid out, reused and filled as well.
void screenDraw(benchmark::State& state) {
    TableScreen screen;
    kit::CairoCanvas canvas(kScreenSize, kScreenScale);
    bool scrolling = state.range(0) == 1;
    double maxOffset = screen.table->maxContentOffset().y;
    if (maxOffset <= 0) state.SkipWithError("the table does not scroll");
    double offset = 0;
    double totalSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (scrolling) {
            offset = std::fmod(offset + 37, maxOffset);
            screen.table->setContentOffset({0, offset});
        }
        canvas.clear(kit::Color::whiteColor());
        screen.window->draw(canvas);
        benchmark::DoNotOptimize(canvas.pixels());
        totalSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double frameMs = 1000 * totalSeconds / double(state.iterations());
    state.counters["frame_ms"] = frameMs;
    state.counters["budget_used"] = frameMs / kFrameBudgetMs;
    state.counters["within_budget"] = frameMs <= kFrameBudgetMs ? 1 : 0;
}

}  // namespace

BENCHMARK(screenDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
