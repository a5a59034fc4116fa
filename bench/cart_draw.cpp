// One frame of the cart page with 200 lines, 100 of them activity lines with a gift (the cart
// reloaded, the window laid out and drawn at 2x through the Cairo canvas), next to one frame of the
// plain 200-row table of screen_draw, reloaded, laid out and drawn the same way. The two frames take
// turns in each iteration; the counter ratio_to_table is the cart frame's time over the table's.
//
// The page gets its cart the way the app does: "cart/get_info" through the gateway, from the demo
// server in this process, whose answer is scripted.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/AppScreen.h"
#include "bench/TableScreen.h"
#include "client/cart/ShoppingCartController.h"
#include "kit/gfx/CairoCanvas.h"
#include "kit/ui/NavigationController.h"

using namespace qb;

namespace {

constexpr int kLineCount = 200;
using qbbench::server;

// 200 lines without pictures to fetch; every even one carries a gift.
nlohmann::json cart() {
    auto lines = nlohmann::json::array();
    for (int i = 0; i < kLineCount; ++i) {
        nlohmann::json line = {{"cart_id", i + 1},
                               {"goods_id", std::to_string(1000 + i)},
                               {"goods_name", "卤鸭脖"},
                               {"goods_pungent", "微辣"},
                               {"goods_weight", "100g"},
                               {"goods_unit", "袋"},
                               {"price", "12.50"},
                               {"count", std::to_string(1 + i % 5)},
                               {"act_name", i % 2 ? "" : "每满2件赠1瓶酸梅汤"}};
        if (i % 2 == 0)
            line["gift_new"] = {
                {"goods_id", "9001"}, {"goods_name", "酸梅汤"}, {"count", "1"}, {"price", "3.00"}};
        lines.push_back(std::move(line));
    }
    return {{"shop_id", "101"},
            {"shop_name", "王府井零食铺"},
            {"act_status", "1"},
            {"act_tips1", "活动商品每满2件赠1瓶酸梅汤"},
            {"act_tips4", "以下商品不参加活动"},
            {"goods_list", lines}};
}

struct CartScreen {
    std::shared_ptr<kit::Window> window =
        std::make_shared<kit::Window>(kit::Rect{{0, 0}, qbbench::kScreenSize});
    std::shared_ptr<ShoppingCartController> page = std::make_shared<ShoppingCartController>();
    std::shared_ptr<kit::NavigationController> shell = std::make_shared<kit::NavigationController>(page);

    // Answers whether the cart arrived.
    [[nodiscard]] bool load() {
        server().script("cart/get_info", demo::ScriptedAnswer::withEnvelope(0, cart()));
        page->setShop_id("101");
        qbbench::showAsTabShell(*window, shell);
        bool loaded = qbbench::settleWhen([&] {
            auto model = page->dataModel();
            return model && model->hasGifArray.size() + model->notGiftArray.size() == kLineCount;
        });
        // Among the activity lines, with their gifts.
        page->tableView()->setContentOffset({0, 600});
        return loaded;
    }
};

void cartFrame(benchmark::State& state) {
    qbbench::usePhoneScreen();
    CartScreen cart;
    if (!cart.load()) state.SkipWithError("the cart did not arrive");
    qbbench::TableScreen table;
    kit::CairoCanvas canvas(qbbench::kScreenSize, qbbench::kScreenScale);
    double cartMs = 0, tableMs = 0;
    for (auto _ : state) {
        cartMs += qbbench::millisecondsOf([&] {
            cart.page->tableView()->reloadData();
            qbbench::drawWindow(*cart.window, canvas);
        });
        tableMs += qbbench::millisecondsOf([&] {
            table.table->reloadData();
            qbbench::drawWindow(*table.window, canvas);
        });
    }
    double frames = double(state.iterations());
    state.counters["cart_frame_ms"] = cartMs / frames;
    state.counters["table_frame_ms"] = tableMs / frames;
    state.counters["ratio_to_table"] = cartMs / tableMs;
}

}  // namespace

BENCHMARK(cartFrame)->MinTime(2.0)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return qbbench::runAgainstDemoServer(argc, argv);
}
