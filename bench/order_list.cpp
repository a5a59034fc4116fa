// The order list over 500 orders, ten a page, every page a canned answer of the demo server in this
// process: the time of one load-more (the next page asked through the gateway, appended and the
// table reloaded), and one frame of the full list (reloaded, laid out and drawn at 2x through the
// Cairo canvas) next to one frame of the plain 200-row table of screen_draw, drawn the same way. The
// counter ratio_to_table is the order frame's time over the table's.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/AppScreen.h"
#include "client/orders/OrderTableViewCell.h"
#include "client/orders/OrderViewController.h"
#include "kit/base/RunLoop.h"
#include "kit/gfx/CairoCanvas.h"
#include "kit/net/HttpClient.h"
#include "kit/ui/NavigationController.h"

using namespace qb;

namespace {

constexpr int kOrderCount = 500;
constexpr int kPageSize = 10;
using qbbench::server;

// Orders `first` down, ten of them, each with three lines and no pictures to fetch.
nlohmann::json page(int first) {
    auto orders = nlohmann::json::array();
    for (int id = first; id > first - kPageSize && id > 0; --id) {
        auto lines = nlohmann::json::array();
        for (int line = 0; line < 3; ++line)
            lines.push_back(
                {{"goods_name", "卤鸭脖"}, {"goods_pic", ""}, {"count", "2"}, {"price", "12.50"}});
        orders.push_back({{"order_id", std::to_string(id)},
                          {"order_no", "2026121400" + std::to_string(id)},
                          {"order_status", 1 + id % 9},
                          {"shop_name", "王府井零食铺"},
                          {"goods_num", "6"},
                          {"gift_num", "1"},
                          {"total_amount", "75.00"},
                          {"score", id % 2 ? "0" : "4"},
                          {"goods_list", lines}});
    }
    return orders;
}

struct OrderScreen {
    std::shared_ptr<kit::Window> window =
        std::make_shared<kit::Window>(kit::Rect{{0, 0}, qbbench::kScreenSize});
    std::shared_ptr<OrderViewController> list = std::make_shared<OrderViewController>();
    std::shared_ptr<kit::NavigationController> shell =
        std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());

    std::size_t rows() const { return list->orderManager().orderLists().size(); }

    // Waits for the gateway to hand the list `count` rows; answers whether they came.
    [[nodiscard]] bool waitForRows(std::size_t count) const {
        return kit::RunLoop::main().runUntil(
            [&] { return rows() == count && kit::HttpClient::shared().activity() == 0; }, 20.0);
    }
    // The server's answers to the list's calls, made ahead: the first page, then the next ones in order.
    static void scriptPages() {
        for (int first = kOrderCount; first > 0; first -= kPageSize)
            server().script("order/get_list", demo::ScriptedAnswer::withEnvelope(0, page(first)));
    }
    [[nodiscard]] bool open() {
        server().reset();  // no answers left over from an earlier benchmark
        scriptPages();
        qbbench::showAsTabShell(*window, shell);
        shell->pushViewController(list, false);
        bool loaded = waitForRows(kPageSize);
        qbbench::letAnimationsEnd();
        return loaded;
    }
    // The next page, asked after the last row.
    [[nodiscard]] bool loadMore() {
        auto before = rows();
        list->loadMoreData();
        return waitForRows(before + kPageSize);
    }
    [[nodiscard]] bool reloadFirstPage() {
        scriptPages();
        list->getOrderList();
        return waitForRows(kPageSize);
    }
    [[nodiscard]] bool loadAll() {
        while (rows() < std::size_t(kOrderCount))
            if (!loadMore()) return false;
        qbbench::letAnimationsEnd();
        return true;
    }
};

void loadMore(benchmark::State& state) {
    qbbench::usePhoneScreen();
    OrderScreen screen;
    if (!screen.open()) state.SkipWithError("the first page did not arrive");
    for (auto _ : state) {
        if (screen.rows() == std::size_t(kOrderCount)) {
            state.PauseTiming();
            if (!screen.reloadFirstPage()) state.SkipWithError("the first page did not arrive again");
            state.ResumeTiming();
        }
        if (!screen.loadMore()) {
            state.SkipWithError("a next page did not arrive");
            break;
        }
    }
}

void orderFrame(benchmark::State& state) {
    qbbench::usePhoneScreen();
    OrderScreen screen;
    if (!screen.open()) state.SkipWithError("the first page did not arrive");
    if (!screen.loadAll()) state.SkipWithError("a next page did not arrive");
    // The middle of the list.
    screen.list->tableView()->setContentOffset({0, OrderTableViewCell::kRowHeight * kOrderCount / 2});
    kit::CairoCanvas canvas(qbbench::kScreenSize, qbbench::kScreenScale);
    qbbench::compareWithTable(state, "order", canvas, [&] {
        screen.list->tableView()->reloadData();
        qbbench::drawWindow(*screen.window, canvas);
    });
}

}  // namespace

BENCHMARK(loadMore)->Unit(benchmark::kMillisecond);
BENCHMARK(orderFrame)->MinTime(2.0)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return qbbench::runAgainstDemoServer(argc, argv);
}
