// One frame of each goods search page with 300 results, next to one frame of the plain 200-row
// table of screen_draw (reloaded, laid out and drawn at 2x the same way):
// - in-shop: the search over a shop page's loaded tree of 300 goods in 10 sub-categories, the grid
//   of the results reloaded, the window laid out and drawn;
// - global: the server's answer of 300 goods made into records, the grid reloaded, the window laid
//   out and drawn.
// The frames take turns in each iteration, so a busy machine weighs on all alike; the counters
// in_shop_ratio and global_ratio are the search frames' times over the table frame's.
//
// The pages load the way the app loads them: through the gateway, from the demo server in this
// process, whose goods answers are scripted.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/AppScreen.h"
#include "bench/GoodsData.h"
#include "bench/TableScreen.h"
#include "client/catalog/InShopSearchController.h"
#include "client/catalog/SearchGoodController.h"
#include "client/data/RecordReader.h"
#include "kit/base/Log.h"
#include "kit/base/RunLoop.h"
#include "kit/gfx/CairoCanvas.h"
#include "kit/ui/NavigationController.h"

using namespace qb;

namespace {

constexpr int kResultCount = qbbench::kClassCount * qbbench::kGoodsPerClass;
constexpr const char* kSearchText = "牛肉干";

// The global search's answer: kResultCount goods from two shops.
nlohmann::json searchAnswer() {
    auto goods = nlohmann::json::array();
    for (int i = 0; i < kResultCount; ++i) {
        auto item = qbbench::goodsItem(i);
        item["shop_id"] = i % 2 ? "102" : "101";
        item["shop_name"] = i % 2 ? "东单小卖部" : "王府井零食铺";
        goods.push_back(std::move(item));
    }
    return goods;
}

// A search page as the only page of a window, its results shown.
struct SearchScreen {
    std::shared_ptr<kit::Window> window =
        std::make_shared<kit::Window>(kit::Rect{{0, 0}, qbbench::kScreenSize});
    std::shared_ptr<SearchGoodController> page;
    std::shared_ptr<kit::NavigationController> shell;

    // Answers whether the results are in the grid.
    [[nodiscard]] bool show(std::shared_ptr<SearchGoodController> searching) {
        page = std::move(searching);
        page->setSearchString(kSearchText);
        shell = std::make_shared<kit::NavigationController>(page);
        qbbench::showAsTabShell(*window, shell);
        bool shown = qbbench::settleWhen([&] {
            auto grid = page->collectionView();
            return grid && grid->numberOfItems(0) == kResultCount;
        });
        return shown;
    }
};

// The shop page's goods manager with the 300-goods tree loaded.
std::shared_ptr<ShopDetailDataManger> loadedTree() {
    qbbench::server().script("goods/shop_goods", demo::ScriptedAnswer::withEnvelope(0, qbbench::goodsTree()));
    auto manager = ShopDetailDataManger::initWithShopId("101");
    manager->refreshWithCompelete([] {});
    // A tree that did not arrive shows as results that do not arrive.
    (void)kit::RunLoop::main().runUntil([&] { return manager->getSeries().has_value(); }, 20.0);
    return manager;
}

void searchGridFrame(benchmark::State& state) {
    kit::setLogToStandardError(false);  // the global page logs every answer
    qbbench::usePhoneScreen();
    auto answer = searchAnswer();
    qbbench::server().script("shop/search_goods", demo::ScriptedAnswer::withEnvelope(0, answer));
    SearchScreen global;
    bool globalShown = global.show(std::make_shared<SearchGoodController>());

    auto tree = loadedTree();
    auto searching = std::make_shared<InShopSearchController>();
    searching->setDataManger(tree);
    searching->setShopId("101");
    SearchScreen inShop;
    if (!globalShown || !inShop.show(searching)) state.SkipWithError("the results did not arrive");

    qbbench::TableScreen table;
    kit::CairoCanvas canvas(qbbench::kScreenSize, qbbench::kScreenScale);
    double inShopMs = 0, globalMs = 0, tableMs = 0;
    for (auto _ : state) {
        inShopMs += qbbench::millisecondsOf([&] {
            searching->request();
            qbbench::drawWindow(*inShop.window, canvas);
        });
        globalMs += qbbench::millisecondsOf([&] {
            global.page->searchAnswered(readAnswer<SearchGoodController::FoundGoods>(answer));
            qbbench::drawWindow(*global.window, canvas);
        });
        tableMs += qbbench::millisecondsOf([&] {
            table.table->reloadData();
            qbbench::drawWindow(*table.window, canvas);
        });
    }
    double frames = double(state.iterations());
    state.counters["in_shop_frame_ms"] = inShopMs / frames;
    state.counters["global_frame_ms"] = globalMs / frames;
    state.counters["table_frame_ms"] = tableMs / frames;
    state.counters["in_shop_ratio"] = inShopMs / tableMs;
    state.counters["global_ratio"] = globalMs / tableMs;
}

}  // namespace

// A frame takes long: two seconds of them give the ratios a steadier footing.
BENCHMARK(searchGridFrame)->MinTime(2.0)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return qbbench::runAgainstDemoServer(argc, argv);
}
