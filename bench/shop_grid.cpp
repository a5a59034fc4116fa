// One frame of a shop page whose series holds 300 goods in 10 sub-categories (the grid reloaded,
// the window laid out and drawn at 2x through the Cairo canvas), once at the top of the grid and
// once scrolled into its middle, next to one frame of the plain 200-row table of screen_draw,
// reloaded, laid out and drawn the same way. The frames take turns in each iteration, so a busy
// machine weighs on all alike; the counters still_ratio and scrolled_ratio are the shop frames'
// times over the table frame's.
//
// The page loads its header and goods the way the app does: through the gateway, from the demo
// server in this process, whose goods answer is scripted.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/AppScreen.h"
#include "bench/GoodsData.h"
#include "bench/TableScreen.h"
#include "client/catalog/ShopDetailController.h"
#include "kit/gfx/CairoCanvas.h"
#include "kit/ui/NavigationController.h"

using namespace qb;

namespace {

using qbbench::goodsTree;
using qbbench::kClassCount;

constexpr double kScrolledOffset = 4000;

struct ShopScreen {
    std::shared_ptr<kit::Window> window =
        std::make_shared<kit::Window>(kit::Rect{{0, 0}, qbbench::kScreenSize});
    std::shared_ptr<ShopDetailController> page = std::make_shared<ShopDetailController>();
    std::shared_ptr<kit::NavigationController> shell = std::make_shared<kit::NavigationController>(page);

    // Answers whether the goods arrived.
    [[nodiscard]] bool load() {
        qbbench::server().script("goods/shop_goods", demo::ScriptedAnswer::withEnvelope(0, goodsTree()));
        page->setShopId("101");
        qbbench::showAsTabShell(*window, shell);
        bool loaded = qbbench::settleWhen([&] {
            auto grid = page->collectionView();
            return grid && grid->numberOfSections() == kClassCount;
        });
        return loaded;
    }
    void frame(kit::CairoCanvas& canvas) {
        page->collectionView()->reloadData();
        qbbench::drawWindow(*window, canvas);
    }
};

void shopGridFrame(benchmark::State& state) {
    qbbench::usePhoneScreen();
    ShopScreen shop;
    if (!shop.load()) state.SkipWithError("the shop's goods did not arrive");
    qbbench::TableScreen table;
    kit::CairoCanvas canvas(qbbench::kScreenSize, qbbench::kScreenScale);
    auto& grid = *shop.page->collectionView();
    double stillMs = 0, scrolledMs = 0, tableMs = 0;
    for (auto _ : state) {
        grid.setContentOffset({0, 0});
        stillMs += qbbench::millisecondsOf([&] { shop.frame(canvas); });
        grid.setContentOffset({0, kScrolledOffset});
        scrolledMs += qbbench::millisecondsOf([&] { shop.frame(canvas); });
        tableMs += qbbench::millisecondsOf([&] {
            table.table->reloadData();
            qbbench::drawWindow(*table.window, canvas);
        });
    }
    double frames = double(state.iterations());
    state.counters["still_frame_ms"] = stillMs / frames;
    state.counters["scrolled_frame_ms"] = scrolledMs / frames;
    state.counters["table_frame_ms"] = tableMs / frames;
    state.counters["still_ratio"] = stillMs / tableMs;
    state.counters["scrolled_ratio"] = scrolledMs / tableMs;
}

}  // namespace

// A frame takes long: two seconds of them give the ratios a steadier footing.
BENCHMARK(shopGridFrame)->MinTime(2.0)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return qbbench::runAgainstDemoServer(argc, argv);
}
