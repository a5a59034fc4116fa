#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "client/orders/OrderTableViewCell.h"
#include "kit/base/Device.h"
#include "tests/client/orders/OrderDetailFixture.h"

namespace qb {
namespace {

using nlohmann::json;
using Titles = std::set<std::string>;

class OrderRow : public CartFixture {
protected:
    ~OrderRow() override { kit::Device::current().setCurrentModeSize(std::nullopt); }

    // Fills the row with an order; the handlers count their calls by name.
    void fill(OrderTableViewCell& row, const json& changes) {
        auto order = OrderListModel::initWithDictionary(orderDetail(changes));
        auto count = [this](std::string name) { return [this, name] { calls.push_back(name); }; };
        row.setLayoutWithModel(*order, count("cancel"), count("done"), count("delete"), count("rate"), count("pay"));
    }
    static Titles shownButtons(const OrderTableViewCell& row) {
        Titles shown;
        for (const auto& button : {row.cancelButton(), row.doneButton(), row.deleteButton(), row.commentButton(),
                                   row.payButton()})
            if (!button->isHidden()) shown.insert(button->titleForState(kit::ControlState::Normal));
        return shown;
    }
    static void tap(const std::shared_ptr<kit::Button>& button) {
        button->sendActions(kit::ControlEvent::TouchUpInside);
    }

    std::shared_ptr<OrderTableViewCell> row = std::make_shared<OrderTableViewCell>();
    std::vector<std::string> calls;
};

TEST_F(OrderRow, ButtonsFollowTheStateAndTheScore) {
    const std::string cancel = "取消订单", done = "确认收货", remove = "  删除", rate = "   去评价", pay = " 去支付 ";
    struct Case {
        json status, score;
        Titles shown;
    };
    const std::vector<Case> cases = {
        {1, nullptr, {cancel}},      {1, "4", {cancel}},         {2, nullptr, {}},
        {2, "0", {}},                {5, nullptr, {done}},       {5, "4", {done}},
        {6, nullptr, {remove}},      {6, "0", {remove}},         {8, nullptr, {remove, rate}},
        {8, "0", {remove, rate}},    {8, "", {remove, rate}},    {8, "4", {remove}},
        {8, 4, {remove}},            {9, nullptr, {cancel, pay}}, {3, nullptr, {}},
        {nullptr, nullptr, {}},
    };
    for (const auto& c : cases) {
        auto fresh = std::make_shared<OrderTableViewCell>();
        fill(*fresh, {{"order_status", c.status}, {"score", c.score}});
        EXPECT_EQ(shownButtons(*fresh), c.shown) << "state " << c.status << " score " << c.score;
    }

    fill(*row, {{"order_status", 9}});
    EXPECT_EQ(row->payButton()->frame().maxX(), row->cancelButton()->frame().minX() - 20) << "pay left of cancel";
    fill(*row, {{"order_status", 1}});
    EXPECT_EQ(shownButtons(*row), (Titles{cancel})) << "a reused row keeps no pay button";
    EXPECT_EQ(row->orderStatusLabel()->text(), "新订单");
    fill(*row, {{"order_status", 3}});
    EXPECT_EQ(row->orderStatusLabel()->text(), "") << "an order without a known state";
}

TEST_F(OrderRow, CountsAndAmount) {
    fill(*row, {{"goods_num", "3"}, {"gift_num", 2}, {"total_amount", "81.5"}, {"shop_name", "科技园店"}});
    EXPECT_EQ(row->goodsCountLabel()->text(), "商品数量:3件");
    EXPECT_EQ(row->giftCountLabel()->text(), "赠品数量:2件");
    EXPECT_EQ(row->allCountLabel()->text(), "合计数量:5件");
    EXPECT_EQ(row->goodsPriceLabel()->text(), "订单金额:81.5元");
    EXPECT_EQ(row->shopNameLabel()->text(), "科技园店");
    fill(*row, {{"goods_num", nullptr}, {"gift_num", "x"}});
    EXPECT_EQ(row->allCountLabel()->text(), "合计数量:0件");
}

TEST_F(OrderRow, PicturesAndTheMoreMarkBySlots) {
    for (int slots : {4, 5}) {
        if (slots == 5) kit::Device::current().setCurrentModeSize(kit::Device::Dimensions{1242, 2208});
        auto fresh = std::make_shared<OrderTableViewCell>();
        ASSERT_EQ(fresh->maxGoodsImageCount(), slots);
        ASSERT_EQ(fresh->imageViews().size(), std::size_t(slots - 1));
        for (int lines = 0; lines <= 6; ++lines) {
            json goods = json::array();
            for (int i = 0; i < lines; ++i) goods.push_back({{"goods_pic", "/pic/" + std::to_string(i) + ".png"}});
            fill(*fresh, {{"goods_list", goods}});
            int shown = 0;
            for (const auto& picture : fresh->imageViews()) shown += picture->isHidden() ? 0 : 1;
            EXPECT_EQ(shown, std::min(lines, slots - 1)) << slots << " slots, " << lines << " lines";
            EXPECT_EQ(fresh->moreGoodsImage()->isHidden(), lines < slots) << slots << " slots, " << lines << " lines";
        }
        // Slot gaps: g = (width - 60 m) / (m + 1); the mark stands in the last slot.
        double gap = (375.0 - 60 * slots) / (slots + 1);
        EXPECT_DOUBLE_EQ(fresh->imageViews()[1]->frame().minX(), gap + 60 + gap);
        EXPECT_DOUBLE_EQ(fresh->moreGoodsImage()->frame().minX(), 375 - 60 - gap);
    }
}

TEST_F(OrderRow, LastingActionsAskFirstRateAndPayDoNot) {
    const std::vector<std::tuple<int, std::shared_ptr<kit::Button>, std::string, std::string>> cases = {
        {1, row->cancelButton(), "您确定要取消订单吗?", "cancel"},
        {5, row->doneButton(), "您要确定收货吗?", "done"},
        {6, row->deleteButton(), "您确定删除该订单吗?", "delete"},
    };
    for (const auto& [status, button, message, handler] : cases) {
        fill(*row, {{"order_status", status}});
        tap(button);
        ASSERT_TRUE(alert()) << handler;
        EXPECT_EQ(alert()->title(), "温馨提示");
        EXPECT_EQ(alert()->message(), message);
        alert()->clickButtonWithTitle("取消");
        app.advance(1);
        EXPECT_TRUE(calls.empty()) << handler;
        tap(button);
        alert()->clickButtonWithTitle("确定");
        app.advance(1);
        EXPECT_EQ(calls, std::vector<std::string>{handler});
        calls.clear();
    }

    fill(*row, {{"order_status", 8}, {"score", "0"}});
    tap(row->commentButton());
    fill(*row, {{"order_status", 9}});
    tap(row->payButton());
    EXPECT_EQ(calls, (std::vector<std::string>{"rate", "pay"}));
    EXPECT_FALSE(alert());
}

// The row may show another order by the time the customer answers the alert.
TEST_F(OrderRow, AnAlertActsOnTheOrderItWasOpenedFor) {
    std::vector<std::string> cancelled;
    auto fillWith = [&](const char* orderNo, int status) {
        auto order = OrderListModel::initWithDictionary(orderDetail({{"order_no", orderNo}, {"order_status", status}}));
        auto cancel = [&cancelled, orderNo = std::string(orderNo)] { cancelled.push_back(orderNo); };
        row->setLayoutWithModel(*order, cancel, {}, {}, {}, {});
    };
    fillWith("A", 1);
    tap(row->cancelButton());
    fillWith("B", 9);  // the list reloaded under the open alert
    alert()->clickButtonWithTitle("确定");
    app.advance(1);
    EXPECT_EQ(cancelled, std::vector<std::string>{"A"});
}

}  // namespace
}  // namespace qb
