// One toggle of the message list with 500 messages (a row's head tapped: the row expands or
// collapses and the whole table reloads, then the window is laid out and drawn at 2x through the
// Cairo canvas), next to one frame of the plain 200-row table of screen_draw, reloaded, laid out and
// drawn the same way. The two frames take turns in each iteration; the counter ratio_to_table is the
// message frame's time over the table's.
//
// The list gets its messages the way the app does: "message/get_list" through the gateway, from the
// demo server in this process, whose answer is scripted.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/AppScreen.h"
#include "client/account/MessageViewController.h"
#include "client/account/SystemMessageCell.h"
#include "kit/gfx/CairoCanvas.h"
#include "kit/ui/NavigationController.h"

using namespace qb;

namespace {

constexpr int kMessageCount = 500;
using qbbench::server;

// Texts of several lines, each with a phone number to find.
nlohmann::json messages() {
    auto list = nlohmann::json::array();
    for (int i = 0; i < kMessageCount; ++i)
        list.push_back({{"messageid", std::to_string(9000 + i)},
                        {"title", "配送通知 " + std::to_string(i + 1)},
                        {"sendtime", "2026-03-15 19:20:00"},
                        {"content",
                         "您的订单已由配送员送达，如商品有问题请在24小时内联系门店0571-87651234或配送员手机"
                         "15012345678，我们将尽快为您处理。订单编号2026031512345678901，感谢您的支持。"}});
    return list;
}

struct MessageScreen {
    std::shared_ptr<kit::Window> window =
        std::make_shared<kit::Window>(kit::Rect{{0, 0}, qbbench::kScreenSize});
    std::shared_ptr<MessageViewController> page = std::make_shared<MessageViewController>();
    std::shared_ptr<kit::NavigationController> shell = std::make_shared<kit::NavigationController>(page);

    // Answers whether the messages arrived.
    [[nodiscard]] bool load() {
        server().script("message/get_list", demo::ScriptedAnswer::withEnvelope(0, messages()));
        qbbench::showAsTabShell(*window, shell);
        bool loaded = qbbench::settleWhen(
            [&] { return page->usrMsgVC()->messageManager().messages().size() == kMessageCount; });
        return loaded;
    }
    void toggleFirstRow() {
        auto& table = *page->usrMsgVC()->tableView();
        if (auto cell = std::dynamic_pointer_cast<SystemMessageCell>(table.cellForRow({0, 0})))
            cell->handleGestureDisplay();
    }
};

void messageToggleFrame(benchmark::State& state) {
    qbbench::usePhoneScreen();
    MessageScreen messages;
    if (!messages.load()) state.SkipWithError("the messages did not arrive");
    kit::CairoCanvas canvas(qbbench::kScreenSize, qbbench::kScreenScale);
    qbbench::compareWithTable(state, "message", canvas, [&] {
        messages.toggleFirstRow();
        qbbench::drawWindow(*messages.window, canvas);
    });
}

}  // namespace

BENCHMARK(messageToggleFrame)->MinTime(2.0)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return qbbench::runAgainstDemoServer(argc, argv);
}
