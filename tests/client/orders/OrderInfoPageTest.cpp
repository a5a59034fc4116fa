/*
 * Tests the order information page, which shows a status-log child or a detail child chosen by a
 * segmented control in the bar, above a tool bar with delete and customer-service buttons. open()
 * scripts an empty status log, gives the page a model from orderDetail(), pushes it over a list
 * page and settles; choose() taps a segment. chatInfo() taps customer service and returns the
 * extra information the chat page got, popping it again, or null when no chat page was pushed.
 * Chat service state is reset around each test and a stored phone is set, which becomes the
 * account in the chat information.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/data/NotificationNames.h"
#include "client/orders/OrderInfoViewController.h"
#include "kit/base/Dates.h"
#include "kit/base/NotificationCenter.h"
#include "kit/services/ChatService.h"
#include "kit/services/ChatViewController.h"
#include "tests/client/orders/OrderDetailFixture.h"
#include "tests/client/orders/OrdersFixture.h"

namespace qb {
namespace {

using demo::ScriptedAnswer;
using nlohmann::json;

constexpr const char* kDetail = "order/detail";
constexpr const char* kStatus = "order/status_log";

class OrderInfoPage : public OrdersFixture {
protected:
    OrderInfoPage() {
        // pagesMade() and other chat state must start from zero for each test.
        kit::ChatService::shared().reset();
        kit::UserDefaults::standard().setObject("UserTelePhone", "13800138000");
    }
    ~OrderInfoPage() override { kit::ChatService::shared().reset(); }

    void open(const json& changes = json::object()) {
        app.server().script(kStatus, ScriptedAnswer::withEnvelope(0, json::array()));
        page = std::make_shared<OrderInfoViewController>();
        page->setOrderModel(OrderListModel::initWithDictionary(orderDetail(changes)));
        // The list page sits under the info page so a delete has a page to return to.
        shell->pushViewController(list, false);
        shell->pushViewController(page, false);
        settle();
    }
    void choose(int segment) {
        EXPECT_TRUE(qbtest::tapSegment(*page->segmentedControl(), segment));
        settle();
    }
    // The extra information the chat was opened with.
    json chatInfo() {
        EXPECT_TRUE(qbtest::tap(*page->customerButton()));
        settle();
        auto chat = std::dynamic_pointer_cast<kit::ChatViewController>(shell->topViewController());
        // Null means no chat page came up, as when a login is asked for instead.
        if (!chat) return nullptr;
        shell->popViewController(false);
        settle();
        // The local shared_ptr keeps the chat page alive after the pop, so its information can
        // still be read.
        return chat->extraInfo();
    }

    std::shared_ptr<StandInPage> list = std::make_shared<StandInPage>("我的订单");
    std::shared_ptr<OrderInfoViewController> page;
};

TEST_F(OrderInfoPage, OpensOnTheStatusLogWithChildPagesBetweenTheBars) {
    open();
    EXPECT_EQ(requestsTo(kStatus), 1u) << "the status log loads as the page opens";
    EXPECT_EQ(requestsTo(kDetail), 0u) << "the detail waits for its segment";
    EXPECT_EQ(page->statusVC()->view()->superview(), page->view().get());
    EXPECT_EQ(page->detailVC()->view()->superview(), nullptr);
    // Both children take y 64 to 667 - 80: 144 = 64 of bar plus the 80-high tool bar, whether or
    // not they are shown.
    EXPECT_EQ(page->statusVC()->view()->frame(), kit::Rect(0, 64, 375, 667 - 144));
    EXPECT_EQ(page->detailVC()->view()->frame(), kit::Rect(0, 64, 375, 667 - 144));
    EXPECT_EQ(page->toolView()->frame(), kit::Rect(0, 667 - 80, 375, 80));
    // 375 - 95 = 280, so the 80-wide button ends 15 from the right edge.
    EXPECT_EQ(page->deleteButton()->frame(), kit::Rect(375 - 95, 25, 80, 30));
    EXPECT_EQ(page->customerButton()->frame(), kit::Rect(15, 10, 60, 60));
    EXPECT_EQ(page->navigationItem()->titleView(), page->segmentedControl());
}

TEST_F(OrderInfoPage, DeleteButtonByStateAndSegment) {
    // The delete button shows only on the detail segment, and only for status 6 or 8.
    for (int status : {1, 2, 5, 6, 8, 9}) {
        SCOPED_TRACE(status);
        open({{"order_status", status}});
        EXPECT_TRUE(page->deleteButton()->isHidden());
        choose(1);
        EXPECT_EQ(page->deleteButton()->isHidden(), status != 6 && status != 8);
        EXPECT_EQ(page->detailVC()->view()->superview(), page->view().get());
        EXPECT_EQ(page->statusVC()->view()->superview(), nullptr);
        choose(0);
        EXPECT_TRUE(page->deleteButton()->isHidden());
        EXPECT_FALSE(page->customerButton()->isHidden());
        shell->popToRootViewController(false);
        settle();
    }
}

// The detail is fetched on its first choice and kept; the status log loads once at open.
TEST_F(OrderInfoPage, SwitchingFetchesTheDetailOnceAndTheLogNeverAgain) {
    app.server().script(kDetail, ScriptedAnswer::withEnvelope(0, orderDetail()));
    open();
    choose(1);
    choose(0);
    choose(1);
    EXPECT_EQ(requestsTo(kDetail), 1u);
    EXPECT_EQ(requestsTo(kStatus), 1u);
    ASSERT_TRUE(page->detailVC()->goodsManager());
    // Embedded, the detail's height leaves kEmbeddedRoom, the height the detail test uses for its
    // embedded cases.
    EXPECT_EQ(page->detailVC()->view()->frame().height(), 667 - OrderDetailViewController::kEmbeddedRoom);
}

TEST_F(OrderInfoPage, DeletingClosesThePageAndTellsTheListOnlyOnOk) {
    int heard = 0;
    auto token = std::make_shared<int>();
    kit::NotificationCenter::defaultCenter().addObserver<OrderDeleted>(token,
                                                                       [&](const OrderDeleted&) { ++heard; });
    open({{"order_status", 6}});
    choose(1);
    EXPECT_TRUE(qbtest::tap(*page->deleteButton()));
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title(), "温馨提示");
    EXPECT_EQ(alert()->message(), "您确定要删除订单吗?");
    // Cancelling sends no delete request.
    alert()->clickButtonWithTitle("取消");
    settle();
    EXPECT_EQ(requestsTo("order/del"), 0u);

    // A msg of "failed" or empty keeps the page and posts nothing; only "ok" pops to the list and
    // posts OrderDeleted once.
    for (const auto& msg : {"failed", ""}) {
        app.server().script("order/del", ScriptedAnswer::withEnvelope(0, {{"msg", msg}}));
        EXPECT_TRUE(qbtest::tap(*page->deleteButton()));
        alert()->clickButtonWithTitle("确定");
        settle();
        EXPECT_EQ(shell->topViewController(), page) << msg;
        EXPECT_EQ(heard, 0);
    }
    app.server().script("order/del", ScriptedAnswer::withEnvelope(0, {{"msg", "ok"}}));
    EXPECT_TRUE(qbtest::tap(*page->deleteButton()));
    alert()->clickButtonWithTitle("确定");
    settle();
    EXPECT_EQ(app.server().lastRequestTo("order/del").field("order_no"), "2026121400017");
    EXPECT_EQ(shell->topViewController(), list);
    EXPECT_EQ(heard, 1);
}

TEST_F(OrderInfoPage, TheChatGetsTheListSummaryThenTheDetailOne) {
    // The detail's time is formatted in the device zone, so the zone is fixed here.
    kit::setTimeZoneName("Asia/Shanghai");
    app.server().script(kDetail, ScriptedAnswer::withEnvelope(0, orderDetail({{"post_fee", "6.00"}})));
    open({{"add_time", "1765706405"}});
    // Before the detail loads, the chat gets the list model's summary with add_time as raw text.
    EXPECT_EQ(chatInfo(), (json{{"用户账号", "13800138000"},
                                {"订单编号", "2026121400017"},
                                {"商品总金额", "86.50"},
                                {"实付金额", "0"},
                                {"下单时间", "1765706405"},
                                {"店铺名称", "科技园店"},
                                {"收货地址", "科技园1号"}}));
    choose(1);
    // After the detail loads, fee, discount and delivery method are added, the time is formatted,
    // and the detail answer's post_fee is used.
    EXPECT_EQ(chatInfo(), (json{{"用户账号", "13800138000"},
                                {"订单编号", "2026121400017"},
                                {"商品总金额", "86.50"},
                                {"实付金额", "0"},
                                {"配送费", "6.00"},
                                {"优惠费用", "10"},
                                {"下单时间", "2025-12-14 18:00:05"},
                                {"店铺名称", "科技园店"},
                                {"配送方式", "送货上门"},
                                {"收货地址", "科技园1号"}}));
    EXPECT_EQ(shell->topViewController(), page) << "the chat's back returns to the order page";
}

TEST_F(OrderInfoPage, LoggedOutTheCustomerServiceButtonAsksForTheLogin) {
    open();
    // Clearing the stored user and restoring logs the user out.
    kit::UserDefaults::standard().setObject("UserInfo", "");
    User::shareInstance().restore();
    int asked = 0;
    auto token = std::make_shared<int>();
    kit::NotificationCenter::defaultCenter().addObserver<LoginNeeded>(token,
                                                                      [&](const LoginNeeded&) { ++asked; });
    // Logged out, the button posts LoginNeeded once and makes no chat page.
    EXPECT_EQ(chatInfo(), nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(kit::ChatService::shared().pagesMade(), 0);
}

}  // namespace
}  // namespace qb
