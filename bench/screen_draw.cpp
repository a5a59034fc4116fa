// Laying out and drawing a whole phone screen of table rows through the Cairo canvas, against
// the 16.7 ms a frame may take at 60 frames per second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "kit/base/Device.h"
#include "kit/gfx/CairoCanvas.h"
#include "kit/ui/TableView.h"
#include "kit/ui/Window.h"

namespace {

constexpr kit::Size kScreenSize{375, 667};
constexpr double kScreenScale = 2;
constexpr int kRowCount = 200;
constexpr double kFrameBudgetMs = 1000.0 / 60;

class SnackRows : public kit::TableViewDataSource {
public:
    int numberOfRows(kit::TableView&, int) override { return kRowCount; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override {
        auto cell = table.dequeueReusableCell("row");
        cell->textLabel()->setText("Row " + std::to_string(indexPath.row + 1) + " 香辣牛肉干 Beef jerky");
        cell->detailTextLabel()->setText("¥" + std::to_string(12 + indexPath.row % 30) + ".50 · 库存充足");
        cell->setAccessoryType(kit::TableViewCellAccessory::DisclosureIndicator);
        return cell;
    }
};

struct TableScreen {
    std::shared_ptr<kit::Window> window;
    std::shared_ptr<kit::TableView> table;
    std::shared_ptr<SnackRows> rows = std::make_shared<SnackRows>();

    TableScreen() {
        kit::Device::current().setScreenSize({kScreenSize.width, kScreenSize.height});
        kit::Device::current().setScale(kScreenScale);
        window = std::make_shared<kit::Window>(kit::Rect{{0, 0}, kScreenSize});
        window->setBackgroundColor(kit::Color::whiteColor());
        table = kit::View::make<kit::TableView>(window->bounds(), kit::TableViewStyle::Plain);
        table->registerClass("row", [] {
            return std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Subtitle, "row");
        });
        table->setDataSource(rows);
        window->addSubview(table);
        window->setHidden(false);  // a hidden window draws nothing
        window->layoutIfNeeded();  // the table learns its content size
    }
};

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
