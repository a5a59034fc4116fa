#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/cart/CreateOrderController.h"
#include "client/cart/OrderSucessController.h"
#include "client/cart/ShopCarCell.h"
#include "client/cart/ShoppingCartController.h"
#include "client/data/AddressModel.h"
#include "client/data/ServerValue.h"
#include "client/orders/OrderTableViewCell.h"
#include "client/orders/OrderViewController.h"
#include "kit/services/WalletClient.h"
#include "tests/client/cart/OrderChooserFixture.h"

namespace qb {
namespace {

using demo::ScriptedAnswer;
using nlohmann::json;

// The server goes away, or its answer is lost, at one call on the road of an order; afterwards the
// page and the server must agree, and nothing be done twice.
class OrderRoadFaults : public OrderChooserFixture {
protected:
    void stopServer() { app.server().server().stop(); }
    void startServer() { ASSERT_TRUE(app.server().server().start().ok()); }
    // What the customer can do while the overlay is up: "重新加载".
    void reload(BaseViewController& page) {
        ASSERT_TRUE(page.noNetWorkView()) << "no overlay";
        auto button = std::dynamic_pointer_cast<kit::Button>(page.noNetWorkView()->subviews().back());
        ASSERT_TRUE(button);
        EXPECT_TRUE(qbtest::tap(*button));
        settle();
    }
    json serverCall(const std::string& path, const demo::FieldMap& fields = {}) {
        return app.server().post(path, fields, session.headers()).data();
    }
    // The counts of shop 101's cart lines as the server holds them.
    std::vector<std::string> serverCounts() {
        std::vector<std::string> counts;
        auto cart = serverCall("cart/get_info", {{"shop_id", "101"}});
        if (cart.is_object())
            for (const auto& line : cart["goods_list"]) counts.push_back(ServerValue::text(line["count"]));
        return counts;
    }
    std::size_t serverOrders() { return serverCall("order/get_list", {{"page_num", "50"}}).size(); }

    std::shared_ptr<ShoppingCartController> cart = std::make_shared<ShoppingCartController>();
};

// ---- the cart

TEST_F(OrderRoadFaults, ACountChangedWhileTheServerIsAwayShowsTheServersCartOnceBack) {
    struct Case {
        const char* name;
        std::function<void()> fault;
        const char* held;  // the count the server holds afterwards
    };
    const std::vector<Case> cases = {
        {"server stopped", [this] { stopServer(); }, "2"},
        {"dropped before the change",
         [this] { app.server().script("cart/edit", ScriptedAnswer::droppingConnection()); }, "2"},
        {"answer lost after the change",
         [this] { app.server().script("cart/edit", ScriptedAnswer::losingAnswer()); }, "3"},
    };
    addToCart("101", "1003", 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cartId =
            ServerValue::text(serverCall("cart/get_info", {{"shop_id", "101"}})["goods_list"][0]["cart_id"]);
        ASSERT_EQ(
            app.server().post("cart/edit", {{"cart_id", cartId}, {"count", "2"}}, session.headers()).code(),
            0);
        auto page = std::make_shared<ShoppingCartController>();
        page->setIsShowHiddenBu(true);
        page->setShop_id("101");
        shell->pushViewController(page, false);
        settle();
        auto row = std::dynamic_pointer_cast<ShopCarCell>(page->cellForRow(*page->tableView(), {2, 1}));
        ASSERT_TRUE(row);

        c.fault();
        row->addview()->buEvent(*row->addview()->plusButton());
        settle();
        EXPECT_TRUE(page->noNetWorkView());
        EXPECT_EQ(row->addview()->numLabel()->text(), "2") << "no count the server has not confirmed";
        startServer();
        EXPECT_EQ(serverCounts(), std::vector<std::string>{c.held});

        reload(*page);
        EXPECT_FALSE(page->noNetWorkView());
        ASSERT_EQ(page->dataModel()->notGiftArray.size(), 1u);
        EXPECT_EQ(page->dataModel()->notGiftArray[0]->count.text, c.held) << "the server's cart";
        EXPECT_EQ(serverCounts(), std::vector<std::string>{c.held}) << "reloading changes nothing";
        shell->popToRootViewController(false);
    }
}

// ---- placing the order

class LostOrders : public OrderRoadFaults {
protected:
    LostOrders() {
        User::shareInstance().setAddressModel(
            AddressModel::initWithDictionary(serverCall("address/get_list")[0]));
        refillCart();
    }
    // Two of the goods in shop 101's cart, a line of their own for the order.
    void refillCart() {
        addToCart("101", "1003", 2);
        cartIds =
            ServerValue::text(serverCall("cart/get_info", {{"shop_id", "101"}})["goods_list"][0]["cart_id"]);
        ordersBefore = serverOrders();
    }
    // The order page of the cart's line, confirmed by the server itself.
    std::shared_ptr<CreateOrderController> open() {
        auto page = std::make_shared<CreateOrderController>();
        page->setModel(ShopCarModel::initWithDictionary(json{{"shop_id", "101"}}));
        page->setCartIds(cartIds);
        shell->pushViewController(cart, false);
        shell->pushViewController(page, false);
        settle();
        EXPECT_EQ(bar()->priceLabel()->text().find("应付金额：￥"), 0u);
        return page;
    }
    // The order page's bottom bar, as it shows.
    static std::shared_ptr<SubmitOrderView> bar() { return qbtest::find<SubmitOrderView>("提交订单"); }
    void submit(CreateOrderController&) {
        EXPECT_TRUE(qbtest::tap(*bar()->submitButton()));
        settle();
    }
    std::size_t sent(const std::string& path) { return app.server().requestsTo(path).size(); }
    std::shared_ptr<kit::Alert> placedAlert() {
        auto shown = alert();
        return shown && shown->message() == CreateOrderController::kPlacedMessage ? shown : nullptr;
    }
    bool toldTheGoodsAreGone() { return toastShown("购物车中没有该商品") || toastShown("该商品已下单"); }

    std::string cartIds;
    std::size_t ordersBefore = 0;
};

// After the loss the customer either reloads on the overlay or, the overlay gone with another
// call's answer, taps "提交订单" again: either way the cart is asked, and the customer is sent to
// the order list instead of being told that the goods are gone.
TEST_F(LostOrders, AnOrderPlacedWhoseAnswerIsLostIsFoundInTheOrderListAndNeverPlacedAgain) {
    struct Case {
        const char* name;
        std::function<void(CreateOrderController&)> goOn;
    };
    const std::vector<Case> cases = {
        {"reload", [this](CreateOrderController& page) { reload(page); }},
        {"tap again",
         [this](CreateOrderController& page) {
             page.netWorkalways();
             submit(page);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = open();
        app.server().script("order/add", ScriptedAnswer::losingAnswer());
        submit(*page);
        EXPECT_TRUE(page->noNetWorkView());
        EXPECT_EQ(shell->topViewController(), page) << "no success page: nothing says it was placed";
        EXPECT_EQ(page->orderState(), CreateOrderController::OrderState::AnswerLost);
        EXPECT_EQ(serverOrders(), ordersBefore + 1) << "the server placed it";
        app.advance(5);
        EXPECT_EQ(sent("order/add"), 1u) << "not sent again by itself";

        auto confirmations = sent("order/confirm");
        c.goOn(*page);
        ASSERT_TRUE(placedAlert());
        EXPECT_EQ(placedAlert()->title(), "提示");
        EXPECT_EQ(page->orderState(), CreateOrderController::OrderState::Placed);
        EXPECT_FALSE(page->noNetWorkView());
        EXPECT_EQ(sent("order/confirm"), confirmations) << "the cart is asked, not the confirmation";
        EXPECT_EQ(sent("order/add"), 1u);
        EXPECT_EQ(serverOrders(), ordersBefore + 1) << "one order for one tap";
        EXPECT_FALSE(toldTheGoodsAreGone());

        placedAlert()->clickButtonWithTitle(CreateOrderController::kSeeOrders);
        settle();
        ASSERT_EQ(shell->viewControllers().size(), 2u);
        EXPECT_EQ(shell->viewControllers()[0], root);
        EXPECT_TRUE(std::dynamic_pointer_cast<OrderViewController>(shell->topViewController()))
            << "the order list";

        shell->popToRootViewController(false);
        app.server().server().clearRequests();
        refillCart();
    }
}

// The order never reached the server: once the cart shows its lines the page is usable again, and
// the customer's next tap places it, once.
TEST_F(LostOrders, AnOrderTheServerNeverGotIsPlacedByTheNextTap) {
    struct Case {
        const char* name;
        bool stopped;  // else the connection drops before the server reads the order
        std::size_t received;
    };
    for (const auto& c : {Case{"server stopped", true, 1}, Case{"dropped before the order", false, 2}}) {
        SCOPED_TRACE(c.name);
        auto page = open();
        if (c.stopped)
            stopServer();
        else
            app.server().script("order/add", ScriptedAnswer::droppingConnection());
        submit(*page);
        EXPECT_TRUE(page->noNetWorkView());
        EXPECT_EQ(page->orderState(), CreateOrderController::OrderState::AnswerLost);
        startServer();
        EXPECT_EQ(serverOrders(), ordersBefore);

        reload(*page);
        EXPECT_FALSE(placedAlert());
        EXPECT_EQ(page->orderState(), CreateOrderController::OrderState::Ready);
        EXPECT_EQ(bar()->priceLabel()->text().find("应付金额：￥"), 0u) << "confirmed again";
        submit(*page);
        // The shop is no favourite yet: the placed order first offers to keep it.
        ASSERT_TRUE(alert());
        alert()->clickButtonWithTitle("暂不收藏");
        EXPECT_TRUE(std::dynamic_pointer_cast<OrderSucessController>(shell->topViewController()));
        EXPECT_EQ(serverOrders(), ordersBefore + 1);
        EXPECT_EQ(sent("order/add"), c.received);
        EXPECT_FALSE(toldTheGoodsAreGone());

        shell->popToRootViewController(false);
        app.server().server().clearRequests();
        refillCart();
    }
}

// The cart can come on screen while an order is on its way (here the stack shows it at once) and
// reload before the server has placed it. However the order then ends, answered or without an
// answer, the cart is marked again: its next appearance loads it, without the ordered lines.
TEST_F(LostOrders, TheCartReloadsAfterAnOrderThatEndedWhileItShowed) {
    using std::chrono_literals::operator""ms;
    struct Case {
        const char* name;
        ScriptedAnswer answer;
    };
    const Case cases[] = {
        {"answered", ScriptedAnswer::delayedBy(800ms)},
        {"answer lost", ScriptedAnswer::losingAnswer().after(800ms)},
    };
    User::shareInstance().setLastShopId("101");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = open();
        auto line = ServerValue::integer(json(cartIds));
        app.server().script("order/add", c.answer);
        EXPECT_TRUE(qbtest::tap(*bar()->submitButton()));
        shell->popViewController(false);
        ASSERT_TRUE(app.runUntil([&] { return cart->dataModel() && cart->dataModel()->hasCartLine(line); }))
            << "the cart as it was before the order";
        settle();
        EXPECT_EQ(serverOrders(), ordersBefore + 1) << "placed after the cart's load";
        EXPECT_TRUE(User::shareInstance().isRefresh());

        for (auto& alert : kit::Alert::visibleAlerts()) alert->dismiss(0, false);
        auto loads = sent("cart/get_info");
        shell->pushViewController(std::make_shared<StandInPage>("其他"), false);
        shell->popViewController(false);
        settle();
        EXPECT_EQ(sent("cart/get_info"), loads + 1);
        EXPECT_FALSE(cart->dataModel() && cart->dataModel()->hasCartLine(line)) << "the ordered line is gone";

        shell->popToRootViewController(false);
        app.server().server().clearRequests();
        refillCart();
    }
}

// A lost answer and a server still away when the customer reloads: nothing is known yet, so nothing
// is sent but the question; the answer comes once the server is back.
TEST_F(LostOrders, TheCartIsAskedAgainUntilItAnswers) {
    auto page = open();
    app.server().script("order/add", ScriptedAnswer::losingAnswer());
    submit(*page);
    stopServer();
    reload(*page);
    EXPECT_TRUE(page->noNetWorkView());
    EXPECT_EQ(page->orderState(), CreateOrderController::OrderState::AnswerLost);
    // The no-network overlay covers the submit bar here, so no finger reaches the button (the
    // driver reports it covered): the page's answer to a submit in this state is asked directly.
    EXPECT_FALSE(qbtest::tap(*bar()->submitButton()));
    bar()->submitButton()->sendActions(kit::ControlEvent::TouchUpInside);
    settle();
    EXPECT_EQ(page->orderState(), CreateOrderController::OrderState::AnswerLost) << "a tap asks the cart too";
    startServer();
    reload(*page);
    EXPECT_TRUE(placedAlert());
    EXPECT_EQ(sent("order/add"), 1u);
    EXPECT_EQ(serverOrders(), ordersBefore + 1);
}

// ---- paying through the wallet

class WalletFaults : public OrderRoadFaults {
protected:
    WalletFaults() {
        app.setUpPayment();
        shell->pushViewController(list, false);
        settle();
    }
    // The customer's order awaiting payment as the list shows it, or -1.
    int awaitingRow() {
        const auto& orders = list->orderManager().orderLists();
        for (std::size_t i = 0; i < orders.size(); ++i)
            if (orders[i]->order_status == 9) return int(i);
        return -1;
    }
    // Taps pay on the row as the list shows it.
    void tapPay(int row) {
        auto cell = std::static_pointer_cast<OrderTableViewCell>(list->tableView()->cellForRow({0, row}));
        ASSERT_TRUE(cell) << "row " << row << " shows";
        EXPECT_TRUE(qbtest::tap("去支付", cell.get()));
    }
    // Taps pay on the row; the server stops once "order/repay" has answered, before the wallet's notice.
    void payWhileTheServerStops(int row) {
        tapPay(row);
        ASSERT_TRUE(app.waitForRequests());
        stopServer();
        settle();
    }
    json serverOrder(const std::string& orderNo) {
        return serverCall("order/detail", {{"order_no", orderNo}});
    }

    std::shared_ptr<OrderViewController> list = std::make_shared<OrderViewController>();
};

TEST_F(WalletFaults, APaymentWhoseNoticeFindsTheServerAwayShowsPaidOnceTheNoticeLands) {
    int row = awaitingRow();
    ASSERT_GE(row, 0);
    auto orderNo = list->orderManager().orderLists()[std::size_t(row)]->order_no;
    auto& wallet = kit::WalletClient::shared();

    payWhileTheServerStops(row);
    ASSERT_EQ(wallet.notices().size(), 1u);
    EXPECT_EQ(wallet.notices()[0].status, 0) << "the notice found nobody";
    EXPECT_TRUE(list->noNetWorkView()) << "the wallet said 9000 and the list could not reload";
    startServer();
    EXPECT_EQ(serverOrder(orderNo)["order_status"], 9) << "the server has not heard of the payment";

    reload(*list);
    ASSERT_EQ(awaitingRow(), row) << "still awaiting payment on the server";
    tapPay(row);
    settle();
    EXPECT_EQ(wallet.payments().size(), 2u);
    EXPECT_EQ(wallet.notices().size(), 1u) << "the wallet takes no money twice for one trade";

    app.advance(kit::WalletClient::kNoticeRetryDelays[0] + kit::WalletClient::kNoticeRetryDelays[1]);
    settle();
    EXPECT_EQ(wallet.notices()[0].answer, "success") << "the wallet told the server again";
    auto order = serverOrder(orderNo);
    EXPECT_EQ(order["order_status"], 1);
    EXPECT_EQ(order["total_paid"], order["total_amount"]) << "paid once";

    list->requestData();
    settle();
    EXPECT_EQ(awaitingRow(), -1);
    EXPECT_EQ(list->orderManager().orderLists()[std::size_t(row)]->order_status_description, "新订单");
}

TEST_F(WalletFaults, ANoticeTakenWhoseAnswerIsLostShowsPaidAtOnce) {
    int row = awaitingRow();
    ASSERT_GE(row, 0);
    auto orderNo = list->orderManager().orderLists()[std::size_t(row)]->order_no;
    app.server().script("/pay/alipay_notify", ScriptedAnswer::losingAnswer());
    tapPay(row);
    settle();
    EXPECT_EQ(awaitingRow(), -1) << "the list reloaded on 9000 and the server had the payment";
    app.advance(kit::WalletClient::kNoticeRetryDelays[0] + 1);
    settle();
    const auto& notice = kit::WalletClient::shared().notices().at(0);
    EXPECT_EQ(notice.tries, 2);
    EXPECT_EQ(notice.answer, "success") << "the same notice again is taken";
    auto order = serverOrder(orderNo);
    EXPECT_EQ(order["total_paid"], order["total_amount"]);
}

}  // namespace
}  // namespace qb
