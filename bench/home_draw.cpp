// One frame of the home tab with 100 nearby and 100 guess-you-like shops (both lists reloaded,
// the window laid out and drawn at 2x through the Cairo canvas), next to one frame of the plain
// 200-row table of screen_draw, reloaded, laid out and drawn the same way. The two frames take
// turns in each iteration, so a busy machine weighs on both alike; the counter ratio_to_table is
// the home frame's time over the table frame's.
//
// The page gets its lists the way the app does: through the gateway, from the demo server in
// this process, whose answers to the two list requests are scripted.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/AppScreen.h"
#include "bench/TableScreen.h"
#include "client/catalog/HomePageController.h"
#include "client/catalog/ShopQueueView.h"
#include "kit/gfx/CairoCanvas.h"
#include "kit/services/LocationManager.h"
#include "kit/ui/NavigationController.h"

using namespace qb;

namespace {

constexpr int kShopCount = 100;
using qbbench::server;

// Shops around the phone's position, of every kind, without pictures to fetch.
nlohmann::json shops(const std::string& prefix) {
    auto list = nlohmann::json::array();
    auto here = kit::LocationManager::kDefaultPosition;
    for (int i = 0; i < kShopCount; ++i)
        list.push_back({{"shop_id", prefix + std::to_string(i)},
                        {"shop_name", "零食小铺 " + prefix + std::to_string(i)},
                        {"shop_isvip", std::to_string(1 + i % 3)},
                        {"score", std::to_string(i % 6) + ".5"},
                        {"shop_updeliverfee", "20"},
                        {"shop_deliverfee", "3"},
                        {"shop_baiduy", std::to_string(here.latitude + i * 0.001)},
                        {"shop_baidux", std::to_string(here.longitude)}});
    return list;
}

struct HomeScreen {
    std::shared_ptr<kit::Window> window =
        std::make_shared<kit::Window>(kit::Rect{{0, 0}, qbbench::kScreenSize});
    std::shared_ptr<HomePageController> home = std::make_shared<HomePageController>();
    std::shared_ptr<kit::NavigationController> shell = std::make_shared<kit::NavigationController>(home);

    // Answers whether both lists arrived.
    [[nodiscard]] bool load() {
        // The chain asks for the lists twice: after the fix and after geocoding it.
        for (auto [path, prefix] : {std::pair{"shop/near_list", "N"}, std::pair{"shop/love_shop", "L"}})
            server().script(path, demo::ScriptedAnswer::withEnvelope(0, shops(prefix)), 2);
        qbbench::showAsTabShell(*window, shell);
        bool loaded = qbbench::settleWhen(
            [&] { return home->nearArray().size() == kShopCount && home->shopArray().size() == kShopCount; });
        // The nearby strip at the top: the lower carousel and the first list rows below it.
        home->scroView()->setContentOffset({0, home->shopQueueView()->frame().y() - 40});
        return loaded;
    }
    void reload() {
        home->tableView()->reloadData();
        home->shopQueueView()->loadData(home->nearArray());
    }
};

void homeFrame(benchmark::State& state) {
    qbbench::usePhoneScreen();
    HomeScreen home;
    if (!home.load()) state.SkipWithError("the home lists did not arrive");
    qbbench::TableScreen table;
    kit::CairoCanvas canvas(qbbench::kScreenSize, qbbench::kScreenScale);
    double homeMs = 0, tableMs = 0;
    for (auto _ : state) {
        homeMs += qbbench::millisecondsOf([&] {
            home.reload();
            qbbench::drawWindow(*home.window, canvas);
        });
        tableMs += qbbench::millisecondsOf([&] {
            table.table->reloadData();
            qbbench::drawWindow(*table.window, canvas);
        });
    }
    double frames = double(state.iterations());
    state.counters["home_frame_ms"] = homeMs / frames;
    state.counters["table_frame_ms"] = tableMs / frames;
    state.counters["ratio_to_table"] = homeMs / tableMs;
}

}  // namespace

// A frame takes long: two seconds of them give the ratio a steadier footing.
BENCHMARK(homeFrame)->MinTime(2.0)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return qbbench::runAgainstDemoServer(argc, argv);
}
