/*
 * Drives OrderTableViewCell, the order list row, through the OrderRow fixture. fill builds an
 * order from the shared detail with some keys changed, binds it with setLayoutWithModel and five
 * handlers that record their names in calls, then adds the row to the window and lays it out.
 * Tests check which action buttons show for each status and score, the count and amount labels,
 * and how pictures and the more mark fill the slots. They also check that cancel, receive and
 * delete ask through an alert first, while rate and pay act at once. Rows are refilled in place,
 * so each fill must clear what the previous order left.
 */
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "client/orders/OrderTableViewCell.h"
#include "kit/base/Device.h"
#include "tests/client/orders/OrderDetailFixture.h"

namespace qb {
namespace {

using nlohmann::json;
using Titles = std::set<std::string>;

class OrderRow : public CartFixture {
protected:
    // Some tests pretend a larger screen by setting the device mode size. The destructor resets it
    // so later tests see the default width.
    ~OrderRow() override { kit::Device::current().setCurrentModeSize(std::nullopt); }

    // Fills the row with an order, shown on screen as the list shows it; the handlers count their
    // calls by name.
    void fill(OrderTableViewCell& row, const json& changes) {
        auto order = OrderListModel::initWithDictionary(orderDetail(changes));
        // count is a factory: each call returns a handler that appends its own name, so calls
        // records both which handlers ran and their order.
        auto count = [this](std::string name) { return [this, name] { calls.push_back(name); }; };
        row.setLayoutWithModel(*order, count("cancel"), count("done"), count("delete"), count("rate"),
                               count("pay"));
        show(row);
    }
    void show(OrderTableViewCell& row) {
        // The 375-point width is the one the slot-gap arithmetic in PicturesAndTheMoreMarkBySlots
        // relies on.
        row.setFrame({0, 100, 375, OrderTableViewCell::kRowHeight});
        window->addSubview(row.sharedAs<kit::View>());
        window->layoutIfNeeded();
    }
    // The row's buttons that show, by title.
    static Titles shownButtons(const OrderTableViewCell& row) {
        Titles shown;
        // A button found by a title may now carry another one, so a title counts as shown only
        // when the button's current title matches it.
        for (const auto& title : {kCancel, kDone, kRemove, kRate, kPay}) {
            auto button = qbtest::find<kit::Button>(title, &row);
            if (button && button->currentTitle() == title) shown.insert(title);
        }
        return shown;
    }
    // Taps the row's button titled `title`.
    void tap(const std::string& title) { EXPECT_TRUE(qbtest::tap(title, row.get())); }

    // The titles keep their leading and trailing spaces because buttons are looked up by exact
    // text.
    static constexpr const char* kCancel = "取消订单";
    static constexpr const char* kDone = "确认收货";
    static constexpr const char* kRemove = "  删除";
    static constexpr const char* kRate = "   去评价";
    static constexpr const char* kPay = " 去支付 ";

    std::shared_ptr<OrderTableViewCell> row = std::make_shared<OrderTableViewCell>();
    std::vector<std::string> calls;
};

// Status picks the buttons. 1 shows cancel, 2 shows none, 5 shows receive and 6 shows delete. 8
// shows delete, plus rate while the score is null, "0" or empty. 9 shows cancel and pay, and an
// unknown or null status shows none. A score of 4, as text or as a number, hides rate.
TEST_F(OrderRow, ButtonsFollowTheStateAndTheScore) {
    const std::string cancel = kCancel, done = kDone, remove = kRemove, rate = kRate, pay = kPay;
    struct Case {
        json status, score;
        Titles shown;
    };
    const std::vector<Case> cases = {
        {1, nullptr, {cancel}},
        {1, "4", {cancel}},
        {2, nullptr, {}},
        {2, "0", {}},
        {5, nullptr, {done}},
        {5, "4", {done}},
        {6, nullptr, {remove}},
        {6, "0", {remove}},
        {8, nullptr, {remove, rate}},
        {8, "0", {remove, rate}},
        {8, "", {remove, rate}},
        {8, "4", {remove}},
        {8, 4, {remove}},
        {9, nullptr, {cancel, pay}},
        {3, nullptr, {}},
        {nullptr, nullptr, {}},
    };
    for (const auto& c : cases) {
        // A fresh row per case keeps one case's buttons out of the next.
        auto fresh = std::make_shared<OrderTableViewCell>();
        fill(*fresh, {{"order_status", c.status}, {"score", c.score}});
        EXPECT_EQ(shownButtons(*fresh), c.shown) << "state " << c.status << " score " << c.score;
    }

    fill(*row, {{"order_status", 9}});
    auto payButton = qbtest::find<kit::Button>(kPay, row.get());
    auto cancelButton = qbtest::find<kit::Button>(kCancel, row.get());
    ASSERT_TRUE(payButton && cancelButton);
    // With status 9 the pay button ends exactly 20 points left of where cancel begins.
    EXPECT_EQ(payButton->frame().maxX(), cancelButton->frame().minX() - 20) << "pay left of cancel";
    // The same row refilled with status 1 must hide the pay button it showed for status 9.
    fill(*row, {{"order_status", 1}});
    EXPECT_EQ(shownButtons(*row), (Titles{cancel})) << "a reused row keeps no pay button";
    EXPECT_EQ(row->orderStatusLabel()->text(), "新订单");
    fill(*row, {{"order_status", 3}});
    EXPECT_EQ(row->orderStatusLabel()->text(), "") << "an order without a known state";
}

// The total shown is goods_num plus gift_num, 3 + 2 = 5 here. A null or non-numeric count reads as
// 0, so the second fill totals 0.
TEST_F(OrderRow, CountsAndAmount) {
    fill(*row, {{"goods_num", "3"}, {"gift_num", 2}, {"total_amount", "81.5"}, {"shop_name", "科技园店"}});
    for (const char* text : {"商品数量:3件", "赠品数量:2件", "合计数量:5件", "订单金额:81.5元", "科技园店"})
        EXPECT_TRUE(qbtest::shows(text, row.get())) << text;
    fill(*row, {{"goods_num", nullptr}, {"gift_num", "x"}});
    EXPECT_TRUE(qbtest::shows("合计数量:0件", row.get()));
}

// The slot count comes from the device: 4 at the default size, and 5 once the mode size is set
// larger. Pictures use one slot fewer than that. The more mark shows only once the lines reach the
// slot count. With 4 slots, 3 lines show 3 pictures and no mark, and 4 lines show 3 pictures plus
// the mark.
TEST_F(OrderRow, PicturesAndTheMoreMarkBySlots) {
    for (int slots : {4, 5}) {
        if (slots == 5) kit::Device::current().setCurrentModeSize(kit::Device::Dimensions{1242, 2208});
        auto fresh = std::make_shared<OrderTableViewCell>();
        ASSERT_EQ(fresh->maxGoodsImageCount(), slots);
        ASSERT_EQ(fresh->imageViews().size(), std::size_t(slots - 1));
        for (int lines = 0; lines <= 6; ++lines) {
            json goods = json::array();
            for (int i = 0; i < lines; ++i)
                goods.push_back({{"goods_pic", "/pic/" + std::to_string(i) + ".png"}});
            fill(*fresh, {{"goods_list", goods}});
            int shown = 0;
            for (const auto& picture : fresh->imageViews()) shown += picture->isHidden() ? 0 : 1;
            EXPECT_EQ(shown, std::min(lines, slots - 1)) << slots << " slots, " << lines << " lines";
            EXPECT_EQ(fresh->moreGoodsImage()->isHidden(), lines < slots)
                << slots << " slots, " << lines << " lines";
        }
        // Slot gaps: g = (width - 60 m) / (m + 1); the mark stands in the last slot.
        double gap = (375.0 - 60 * slots) / (slots + 1);
        // With 4 slots the gap is (375 - 240) / 5 = 27. The second picture then starts at 27 + 60
        // + 27 = 114, and the mark at 375 - 60 - 27 = 288.
        EXPECT_DOUBLE_EQ(fresh->imageViews()[1]->frame().minX(), gap + 60 + gap);
        EXPECT_DOUBLE_EQ(fresh->moreGoodsImage()->frame().minX(), 375 - 60 - gap);
    }
}

// Each lasting action opens an alert with its own message and tag: 88 for cancel, 99 for receive,
// 77 for delete. The first alert is dismissed with the cancel button and must call nothing. The
// second is confirmed and must call exactly that handler. app.advance(1) lets the chosen answer
// run before calls is checked.
TEST_F(OrderRow, LastingActionsAskFirstRateAndPayDoNot) {
    const std::vector<std::tuple<int, std::string, std::string, int, std::string>> cases = {
        {1, kCancel, "您确定要取消订单吗?", 88, "cancel"},
        {5, kDone, "您要确定收货吗?", 99, "done"},
        {6, kRemove, "您确定删除该订单吗?", 77, "delete"},
    };
    for (const auto& [status, button, message, tag, handler] : cases) {
        fill(*row, {{"order_status", status}});
        tap(button);
        ASSERT_TRUE(alert()) << handler;
        EXPECT_EQ(alert()->title(), "温馨提示");
        EXPECT_EQ(alert()->message(), message);
        EXPECT_EQ(alert()->tag(), tag) << handler;
        alert()->clickButtonWithTitle("取消");
        app.advance(1);
        EXPECT_TRUE(calls.empty()) << handler;
        tap(button);
        alert()->clickButtonWithTitle("确定");
        app.advance(1);
        EXPECT_EQ(calls, std::vector<std::string>{handler});
        calls.clear();
    }

    // Rate and pay call their handlers on the tap, and no alert is left open.
    fill(*row, {{"order_status", 8}, {"score", "0"}});
    tap(kRate);
    fill(*row, {{"order_status", 9}});
    tap(kPay);
    EXPECT_EQ(calls, (std::vector<std::string>{"rate", "pay"}));
    EXPECT_FALSE(alert());
}

// The row may show another order by the time the customer answers the alert.
TEST_F(OrderRow, AnAlertActsOnTheOrderItWasOpenedFor) {
    std::vector<std::string> cancelled;
    auto fillWith = [&](const char* orderNo, int status) {
        auto order = OrderListModel::initWithDictionary(
            orderDetail({{"order_no", orderNo}, {"order_status", status}}));
        // Each fill captures its order number by value in the handler, so the recorded number
        // tells whose handler the alert ran. Order B is bound before the confirm, yet only A must
        // be cancelled.
        auto cancel = [&cancelled, orderNo = std::string(orderNo)] { cancelled.push_back(orderNo); };
        row->setLayoutWithModel(*order, cancel, {}, {}, {}, {});
        show(*row);
    };
    fillWith("A", 1);
    tap(kCancel);
    fillWith("B", 9);  // the list reloaded under the open alert
    alert()->clickButtonWithTitle("确定");
    app.advance(1);
    EXPECT_EQ(cancelled, std::vector<std::string>{"A"});
}

}  // namespace
}  // namespace qb
