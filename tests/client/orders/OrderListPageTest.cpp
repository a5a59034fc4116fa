/*
 * Tests the order list page: the first page, cursor paging, pull to refresh, row actions behind
 * confirm alerts, payment through the wallet, rating and delete notifications, and row taps.
 * ordersFrom() builds pages in descending id order; the fixture's helpers script the list path,
 * drive the refresh header and load-more footer, read ids from orderManager and fetch laid-out
 * cells. Some tests script each answer; others seed orders on the server for the session user so
 * paging and actions run against its own state.
 */
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "client/data/NotificationNames.h"
#include "client/orders/CommendViewController.h"
#include "client/orders/OrderInfoViewController.h"
#include "client/orders/OrderTableViewCell.h"
#include "client/orders/OrderViewController.h"
#include "kit/base/NotificationCenter.h"
#include "kit/services/WalletClient.h"
#include "tests/client/orders/OrderDetailFixture.h"
#include "tests/client/orders/OrdersFixture.h"

namespace qb {
namespace {

using demo::ScriptedAnswer;
using nlohmann::json;

// Request path of every list page; cursors and reload counts are checked on it.
constexpr const char* kList = "order/get_list";

// Orders "<first>" down to "<first - count + 1>", as a page of the list has them.
json ordersFrom(int first, int count, int status = 1) {
    json page = json::array();
    // ordersFrom(30, 2) yields ids "30", "29" with order numbers "NO30", "NO29".
    for (int id = first; id > first - count; --id)
        page.push_back(orderDetail({{"order_id", std::to_string(id)},
                                    {"order_no", "NO" + std::to_string(id)},
                                    {"order_status", status}}));
    return page;
}

class OrderListPage : public OrdersFixture {
protected:
    void open() {
        // Pushing sends the first list request.
        shell->pushViewController(page, false);
        settle();
    }
    void openWith(const ScriptedAnswer& firstPage) {
        app.server().script(kList, firstPage);
        open();
    }
    void loadMore(const ScriptedAnswer& answer) {
        app.server().script(kList, answer);
        loadMore();
    }
    // Without a script, used where the server answers from seeded orders.
    void loadMore() {
        page->loadMoreFooter()->beginRefreshing();
        settle();
    }
    void pull() {
        page->refreshHeader()->beginRefreshing();
        settle();
    }
    std::vector<std::string> ids() {
        std::vector<std::string> shown;
        for (const auto& order : page->orderManager().orderLists()) shown.push_back(order->order_id);
        return shown;
    }
    // The row as the list shows it.
    std::shared_ptr<OrderTableViewCell> row(int index) {
        // Layout first, so the row exists and cellForRow returns it.
        window->layoutIfNeeded();
        return std::static_pointer_cast<OrderTableViewCell>(page->tableView()->cellForRow({0, index}));
    }
    // Taps the row's button that reads `title`.
    void tapOn(int index, const std::string& title) {
        auto shown = row(index);
        ASSERT_TRUE(shown) << "row " << index << " shows";
        EXPECT_TRUE(qbtest::tap(title, shown.get()));
    }
    demo::ReceivedRequest lastList() { return app.server().lastRequestTo(kList); }

    std::shared_ptr<OrderViewController> page = std::make_shared<OrderViewController>();
};

TEST_F(OrderListPage, TheFirstPageFillsTheRows) {
    // Set before opening, so the check below shows the first page clears it.
    User::shareInstance().setHasNewOrder(true);
    openWith(ScriptedAnswer::withEnvelope(0, ordersFrom(30, 2)));
    auto sent = lastList();
    // The first request carries no order_id; sign is only required to be present.
    EXPECT_EQ(sent.fields,
              (demo::FieldMap{{"goods_visible", "1"}, {"page_num", "10"}, {"sign", sent.field("sign")}}));
    EXPECT_EQ(ids(), (std::vector<std::string>{"30", "29"}));
    EXPECT_EQ(page->tableView()->numberOfRows(0), 2);
    EXPECT_FALSE(User::shareInstance().hasNewOrder()) << "the home page's badge flag";
    EXPECT_FALSE(page->loadMoreFooter()->isHidden());

    // An object body with no list leaves the rows as they were.
    app.server().script(kList, ScriptedAnswer::withEnvelope(0, {{"msg", "odd"}}));
    pull();
    EXPECT_EQ(ids().size(), 2u) << "data of another kind changes nothing";

    // A null body empties the list and shows the no-orders panel.
    app.server().script(kList, ScriptedAnswer::withEnvelope(0, nullptr));
    page->refreshHeader()->beginRefreshing();
    answer();
    EXPECT_TRUE(ids().empty());
    EXPECT_TRUE(panelShown("您还没有订单"));
}

// Counts whose sum cannot be held once overflowed as the row added them up: they show as 0.
TEST_F(OrderListPage, RowCountsThatCannotBeHeldShowAsZero) {
    const json kLargest = "9223372036854775807";
    struct Case {
        json goods, gifts;
        std::vector<std::string> shown;
    };
    // Sums past the 64-bit range show 0: the largest value plus 1 overflows; the 20-digit count
    // cannot be read, so goods and total show 0; -9223372036854775807 + -2 falls below
    // -9223372036854775808.
    const Case cases[] = {
        {kLargest, 1, {"商品数量:9223372036854775807件", "赠品数量:1件", "合计数量:0件"}},
        {"99999999999999999999", "2", {"商品数量:0件", "赠品数量:2件", "合计数量:0件"}},
        {"-9223372036854775807", -2, {"商品数量:-9223372036854775807件", "赠品数量:-2件", "合计数量:0件"}},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goods.dump());
        json order = ordersFrom(30, 1);
        order[0].update({{"goods_num", c.goods}, {"gift_num", c.gifts}});
        app.server().script(kList, ScriptedAnswer::withEnvelope(0, order));
        pull();
        auto shown = row(0);
        ASSERT_TRUE(shown);
        for (const auto& text : c.shown) EXPECT_TRUE(qbtest::shows(text, shown.get())) << text;
    }
}

TEST_F(OrderListPage, PagingFromTheServerToTheEndAndAPullBringsTheFooterBack) {
    // 23 seeded orders load as pages of 10: 10, then 20, then 23.
    app.server().server().seedOrders(session.userId, 23);
    open();
    ASSERT_EQ(ids().size(), 10u);
    std::string last = ids().back();
    loadMore();
    // The cursor is the id of the last shown order.
    EXPECT_EQ(lastList().field("order_id"), last);
    EXPECT_EQ(lastList().field("page_num"), "10");
    loadMore();
    auto all = ids();
    EXPECT_EQ(all.size(), 23u);
    // 23 distinct ids: no order repeats across pages.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 23u);

    // A fourth load finds nothing more: the panel shows and the footer hides.
    page->loadMoreFooter()->beginRefreshing();
    answer();
    EXPECT_TRUE(panelShown("没有更多订单"));
    EXPECT_TRUE(page->loadMoreFooter()->isHidden());
    settle();

    // A pull reloads only the first 10 and brings the footer back.
    pull();
    EXPECT_EQ(ids().size(), 10u);
    EXPECT_FALSE(page->loadMoreFooter()->isHidden()) << "older orders are reachable again";
    EXPECT_FALSE(page->refreshHeader()->isRefreshing()) << "the pull ends 1.5 s after it began";
    loadMore();
    EXPECT_EQ(ids().size(), 20u);
}

TEST_F(OrderListPage, NextPageCursorsAndAnswers) {
    openWith(ScriptedAnswer::withEnvelope(0, nullptr));
    loadMore(ScriptedAnswer::withEnvelope(0, ordersFrom(9, 2)));
    // With no rows, the cursor sent is "1".
    EXPECT_EQ(lastList().field("order_id"), "1") << "no rows yet";
    EXPECT_EQ(ids(), (std::vector<std::string>{"9", "8"}));

    loadMore(ScriptedAnswer::withEnvelope(0, json::array()));
    EXPECT_EQ(lastList().field("order_id"), "8");
    EXPECT_EQ(ids().size(), 2u);
    EXPECT_FALSE(page->loadMoreFooter()->isHidden()) << "an empty page keeps the footer";

    // A non-list body changes nothing and keeps the footer.
    loadMore(ScriptedAnswer::withEnvelope(0, "odd"));
    EXPECT_EQ(ids().size(), 2u);
    EXPECT_FALSE(page->loadMoreFooter()->isHidden());
}

// Only a page asked after the row that is still the last one joins the list, once.
TEST_F(OrderListPage, ALatePageAfterAReloadOrATwinIsDropped) {
    openWith(ScriptedAnswer::withEnvelope(0, ordersFrom(30, 10)));
    // The answer is scripted for two requests; only the first page to return for this cursor is
    // appended, giving 20 rows ending at "11".
    app.server().script(kList, ScriptedAnswer::withEnvelope(0, ordersFrom(20, 10)), 2);
    page->loadMoreData();
    page->loadMoreData();  // the same cursor asked twice before an answer
    settle();
    ASSERT_EQ(ids().size(), 20u);
    EXPECT_EQ(ids().back(), "11");

    app.server().script(kList, ScriptedAnswer::withEnvelope(0, ordersFrom(10, 10)));
    page->loadMoreData();
    // A first page resolved while the load for cursor "11" is out makes "31" the last row, so that
    // late page is dropped.
    page->resolvingResponseObject(
        readAnswer<OrderManager::Orders>(ordersFrom(40, 10)));  // a first page came back in between
    settle();
    ASSERT_EQ(ids().size(), 10u);
    EXPECT_EQ(ids().front(), "40");
    EXPECT_EQ(ids().back(), "31");
}

TEST_F(OrderListPage, RowActionsSendTheirOrderAndReloadOnlyOnOk) {
    // Per case: order status, the button it shows, the path the button posts to, and the toast on
    // success; a delete has no toast.
    const std::vector<std::tuple<int, std::string, std::string, std::optional<std::string>>> cases = {
        {1, "取消订单", "order/cancel", "订单取消成功"},
        {5, "确认收货", "order/complete", "收货成功"},
        {6, "删除", "order/del", std::nullopt}};
    for (const auto& [status, button, path, toast] : cases) {
        SCOPED_TRACE(path);
        page = std::make_shared<OrderViewController>();
        openWith(ScriptedAnswer::withEnvelope(0, ordersFrom(30, 2, status)));
        auto lists = requestsTo(kList);

        // The same cell is used for both taps in a case.
        auto cell = row(1);  // the alert's delegate
        app.server().script(path, ScriptedAnswer::withEnvelope(0, {{"msg", "not ok"}}));
        EXPECT_TRUE(qbtest::tap(button, cell.get()));
        ASSERT_TRUE(alert()) << "asked before " << button;
        alert()->clickButtonWithTitle("确定");
        settle();
        // Row 1 is "NO29"; a reply other than "ok" sends no reload.
        EXPECT_EQ(app.server().lastRequestTo(path).field("order_no"), "NO29");
        EXPECT_EQ(requestsTo(kList), lists) << "no reload";

        app.server().script(path, ScriptedAnswer::withEnvelope(0, {{"msg", "ok"}}));
        EXPECT_TRUE(qbtest::tap(button, cell.get()));
        ASSERT_TRUE(alert()) << "asked before " << button;
        alert()->clickButtonWithTitle("确定");
        // Two answers: the action's reply, then the list reload it causes.
        answer();
        answer();
        EXPECT_EQ(requestsTo(kList), lists + 1);
        for (const char* text : {"订单取消成功", "收货成功"})
            EXPECT_EQ(toastShown(text), toast == text) << text;
        settle();
        shell->popToRootViewController(false);
        settle();
    }
}

TEST_F(OrderListPage, ActionsAgainstTheServerShowTheNewState) {
    // Against the server: cancelling its one order leaves status 6, and the row then offers
    // delete.
    app.server().server().seedOrders(session.userId, 1);
    open();
    tapOn(0, "取消订单");
    ASSERT_TRUE(alert()) << "asked before 取消订单";
    alert()->clickButtonWithTitle("确定");
    settle();
    ASSERT_EQ(ids().size(), 1u);
    EXPECT_EQ(page->orderManager().orderLists()[0]->order_status, 6);
    EXPECT_TRUE(qbtest::findByText("删除", row(0).get())) << "the row offers delete";
}

TEST_F(OrderListPage, PayingAnOrderThroughTheWalletReloadsOnlyWhenPaid) {
    app.setUpPayment();
    open();  // a new customer's orders, one awaiting payment
    auto awaiting = [this]() -> int {
        const auto& orders = page->orderManager().orderLists();
        for (std::size_t i = 0; i < orders.size(); ++i)
            if (orders[i]->order_status == 9) return int(i);
        return -1;
    };
    int index = awaiting();
    ASSERT_GE(index, 0);
    // Kept by value, since the reload replaces the list's records.
    std::string orderNo = page->orderManager().orderLists()[std::size_t(index)]->order_no;

    // A repay answer that is no object makes no wallet payment.
    app.server().script("order/repay", ScriptedAnswer::withEnvelope(0, json::array()));
    tapOn(index, "去支付");
    settle();
    EXPECT_TRUE(kit::WalletClient::shared().payments().empty()) << "a repay answer that is no object";

    auto lists = requestsTo(kList);
    // With this result status the wallet records a payment but the list is not reloaded and the
    // order still awaits payment.
    kit::WalletClient::shared().scriptResultStatus("6001");
    tapOn(index, "去支付");
    settle();
    EXPECT_EQ(kit::WalletClient::shared().payments().size(), 1u);
    EXPECT_EQ(requestsTo(kList), lists) << "a cancelled payment changes nothing";
    EXPECT_EQ(awaiting(), index);

    tapOn(index, "去支付");  // the wallet pays: 9000
    settle();
    // Paid: repay carries the order number, the list reloads once and no order awaits payment.
    EXPECT_EQ(app.server().lastRequestTo("order/repay").field("order_no"), orderNo);
    EXPECT_EQ(requestsTo(kList), lists + 1);
    EXPECT_EQ(awaiting(), -1);
    for (const auto& order : page->orderManager().orderLists()) {
        if (order->order_no == orderNo) {
            EXPECT_EQ(order->order_status_description, "新订单");
        }
    }
}

TEST_F(OrderListPage, ARatingRedrawsTheRowsWithoutAskingTheServer) {
    // Status 8 with no score offers a rating button.
    openWith(ScriptedAnswer::withEnvelope(0, ordersFrom(30, 1, 8)));
    EXPECT_TRUE(qbtest::findByText("去评价", row(0).get()));
    tapOn(0, "去评价");
    settle();
    auto rating = std::dynamic_pointer_cast<CommendViewController>(shell->topViewController());
    ASSERT_TRUE(rating);
    // The rating page gets the same record object the list holds, not a copy.
    EXPECT_EQ(rating->model(), page->orderManager().orderLists()[0]) << "the list's own record";
    EXPECT_FALSE(alert());

    auto lists = requestsTo(kList);
    // The score is set on the shared record, so CommentFinished only needs a redraw, without a
    // request.
    page->orderManager().orderLists()[0]->score = "5";
    kit::NotificationCenter::defaultCenter().post(CommentFinished{});
    settle();
    EXPECT_EQ(requestsTo(kList), lists);
    shell->popViewController(false);
    settle();
    window->layoutIfNeeded();
    auto shown = std::static_pointer_cast<OrderTableViewCell>(page->tableView()->cellForRow({0, 0}));
    ASSERT_TRUE(shown);
    EXPECT_FALSE(qbtest::findByText("去评价", shown.get())) << "rated: no rating button";
}

TEST_F(OrderListPage, ADeleteFromTheOrderPageReloadsTheList) {
    openWith(ScriptedAnswer::withEnvelope(0, ordersFrom(30, 2)));
    // OrderDeleted posted from elsewhere makes the list reload from its first page.
    app.server().script(kList, ScriptedAnswer::withEnvelope(0, ordersFrom(30, 1)));
    kit::NotificationCenter::defaultCenter().post(OrderDeleted{});
    settle();
    EXPECT_EQ(ids(), std::vector<std::string>{"30"});
}

TEST_F(OrderListPage, ARowTapOpensItsOrderPage) {
    openWith(ScriptedAnswer::withEnvelope(0, ordersFrom(30, 2)));
    // Selecting row 1 pushes the info page with that row's own record.
    page->didSelectRow(*page->tableView(), {0, 1});
    settle();
    auto info = std::dynamic_pointer_cast<OrderInfoViewController>(shell->topViewController());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->orderModel(), page->orderManager().orderLists()[1]);
}

}  // namespace
}  // namespace qb
