#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/cart/OrderSucessController.h"
#include "client/catalog/ShopDetailController.h"
#include "client/data/NotificationNames.h"
#include "client/orders/OrderDetailViewController.h"
#include "kit/base/NotificationCenter.h"
#include "kit/services/ShareService.h"
#include "tests/client/orders/OrderDetailFixture.h"

namespace qb {
namespace {

using demo::ScriptedAnswer;
using nlohmann::json;

constexpr const char* kDetailPath = "order/detail";
constexpr const char* kShopsPath = "shop/near_list";

json shop(int id, int kind) {
    return {{"shop_id", std::to_string(id)},
            {"shop_name", "店" + std::to_string(id)},
            {"shop_isvip", std::to_string(kind)},
            {"distance", 800}};
}

class OrderSucessPage : public CartFixture {
protected:
    OrderSucessPage() { kit::ShareService::shared().reset(); }

    // The page as the order confirmation pushes it, with both first answers scripted.
    std::shared_ptr<OrderSucessController> open(const ScriptedAnswer& detail, const ScriptedAnswer& shops,
                                                const json& share = nullptr) {
        app.server().script(kDetailPath, detail);
        app.server().script(kShopsPath, shops);
        page->setOrderNo("2026121400017");
        page->setShareDic(share);
        shell->pushViewController(page, false);
        settle();
        return page;
    }
    std::shared_ptr<OrderSucessController> open(const json& detail = orderDetail()) {
        return open(ScriptedAnswer::withEnvelope(0, detail), ScriptedAnswer::withEnvelope(0, json::array()));
    }
    // The success card's four values, top down.
    std::vector<std::string> values() {
        auto& cell = *page->sucessCell();
        return {cell.sendLabel()->text(), cell.payTypeLabel()->text(), cell.accountLabe()->text(),
                cell.orderNolabel()->text()};
    }
    int rowCount() { return page->numberOfRows(*page->tableView(), 0); }

    std::shared_ptr<OrderSucessController> page = std::make_shared<OrderSucessController>();
};

TEST_F(OrderSucessPage, AsksForTheOrderAndTheNearbyShopsAtOnce) {
    open();
    auto detail = app.server().requestsTo(kDetailPath);
    ASSERT_EQ(detail.size(), 1u);
    EXPECT_EQ(detail[0].fields.at("order_no"), "2026121400017");
    auto shops = app.server().requestsTo(kShopsPath);
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_EQ(shops[0].fields.at("lng"), "0") << "no position yet";
    EXPECT_EQ(shops[0].fields.at("lat"), "0");
    EXPECT_EQ(shops[0].fields.at("num"), "10");
    EXPECT_EQ(page->title(), "我的订单");
}

TEST_F(OrderSucessPage, TheCardShowsTheOrderAndItsOwnPaymentStyle) {
    using Values = std::vector<std::string>;
    struct Case {
        json changes;
        Values shown;
    };
    const Case kCases[] = {
        {{{"pay_type", "40"}}, {"2026-12-15 09:00-10:00", "货到付款", "￥81.5", "2026121400017"}},
        {{{"pay_type", 20}, {"total_amount", "76"}},
         {"2026-12-15 09:00-10:00", "支付宝支付", "￥76", "2026121400017"}},
        {{{"pay_type", nullptr}, {"book_time", ""}, {"total_amount", 76.05}},
         {"", "货到付款", "￥76.05", "2026121400017"}},
        {{{"total_amount", "约76元"}}, {"2026-12-15 09:00-10:00", "货到付款", "￥约76元", "2026121400017"}},
    };
    for (const auto& c : kCases) {
        page = std::make_shared<OrderSucessController>();
        open(orderDetail(c.changes));
        EXPECT_EQ(values(), c.shown) << c.changes.dump();
        EXPECT_EQ(page->model()->order_no, "2026121400017");
        shell->popToRootViewController(false);
    }
}

TEST_F(OrderSucessPage, AFailedDetailLeavesTheCardEmptyButForTheNumber) {
    const std::vector<std::string> kEmpty = {"", "", "", "2026121400017"};
    open(ScriptedAnswer::withError(40001, "订单不存在"), ScriptedAnswer::withEnvelope(0, json::array()));
    EXPECT_EQ(values(), kEmpty);
    EXPECT_TRUE(toastShown("订单不存在"));
    EXPECT_FALSE(page->model());

    for (const json& data : {json(nullptr), json::array({orderDetail()}), json("2026")}) {
        app.server().script(kDetailPath, ScriptedAnswer::withEnvelope(0, data));
        page->requestData();
        settle();
        EXPECT_EQ(values(), kEmpty) << data.dump();
    }
}

TEST_F(OrderSucessPage, ADroppedConnectionShowsTheOverlayAndReloadAsksForBoth) {
    open(ScriptedAnswer::droppingConnection(), ScriptedAnswer::droppingConnection());
    ASSERT_TRUE(page->noNetWorkView());
    auto reload = std::dynamic_pointer_cast<kit::Button>(page->noNetWorkView()->subviews().at(0));
    ASSERT_TRUE(reload);
    app.server().script(kDetailPath, ScriptedAnswer::withEnvelope(0, orderDetail()));
    app.server().script(kShopsPath, ScriptedAnswer::withEnvelope(0, json::array({shop(1, 1)})));
    EXPECT_TRUE(qbtest::tap(*reload));
    settle();
    EXPECT_EQ(app.server().requestsTo(kDetailPath).size(), 2u);
    EXPECT_EQ(app.server().requestsTo(kShopsPath).size(), 2u);
    EXPECT_EQ(values()[2], "￥81.5");
    EXPECT_EQ(rowCount(), 3);
    EXPECT_FALSE(page->noNetWorkView());
}

TEST_F(OrderSucessPage, SalesOutletsAreLeftOutAndOtherAnswersEmptyTheShops) {
    open(ScriptedAnswer::withEnvelope(0, orderDetail()),
         ScriptedAnswer::withEnvelope(0, json::array({shop(1, 1), shop(2, 3), shop(3, 2)})));
    ASSERT_EQ(page->shopArray().size(), 2u);
    EXPECT_EQ(page->shopArray()[1]->shop_id, "3");
    EXPECT_EQ(rowCount(), 4);
    EXPECT_EQ(page->heightForRow(*page->tableView(), {0, 2}), OrderSucessController::kShopRowHeight);

    struct Case {
        const char* name;
        ScriptedAnswer answer;
        int rows;
    };
    const Case kCases[] = {
        {"only outlets", ScriptedAnswer::withEnvelope(0, json::array({shop(4, 3)})), 2},
        {"a shop again", ScriptedAnswer::withEnvelope(0, json::array({shop(5, 1)})), 3},
        {"null", ScriptedAnswer::withEnvelope(0, nullptr), 2},
        {"an object", ScriptedAnswer::withEnvelope(0, shop(6, 1)), 2},
        {"error code keeps them", ScriptedAnswer::withError(40001, "出错了"), 2},
    };
    for (const auto& c : kCases) {
        app.server().script(kDetailPath, ScriptedAnswer::withEnvelope(0, orderDetail()));
        app.server().script(kShopsPath, c.answer);
        page->requestData();
        settle();
        EXPECT_EQ(rowCount(), c.rows) << c.name;
        app.advance(4);
    }
}

TEST_F(OrderSucessPage, TheShareRowShowsOnlyWithAShareDictionary) {
    struct Case {
        json share;
        double height;
    };
    const Case kCases[] = {
        {{{"title", "分享"}, {"content", "送你券"}, {"url", "http://site/s/1"}},
         OrderSucessController::kShareRowHeight},
        {nullptr, 0},
        {"share", 0},
        {json::array({1}), 0},
    };
    for (const auto& c : kCases) {
        page = std::make_shared<OrderSucessController>();
        open(ScriptedAnswer::withEnvelope(0, orderDetail()), ScriptedAnswer::withEnvelope(0, json::array()),
             c.share);
        auto& table = *page->tableView();
        EXPECT_EQ(page->heightForRow(table, {0, 1}), c.height) << c.share.dump();
        EXPECT_EQ(page->heightForRow(table, {0, 0}), OrderSucessController::kSucessRowHeight);
        EXPECT_EQ(page->shouldHighlightRow(table, {0, 0}), false);
        page->didSelectRow(table, {0, 1});
        EXPECT_EQ(kit::ShareService::shared().sheets().size(), c.height > 0 ? 1u : 0u) << c.share.dump();
        if (c.height > 0) {
            const auto& sheet = kit::ShareService::shared().sheets().back();
            EXPECT_EQ(sheet.text, "送你券");
            EXPECT_EQ(sheet.links.begin()->second, "http://site/s/1");
            EXPECT_EQ(User::shareInstance().shareType(), "0");
        }
        kit::ShareService::shared().reset();
        shell->popToRootViewController(false);
    }
}

TEST_F(OrderSucessPage, TheButtonsLeadHomeOrToTheOrderWhoseBackAlsoLeadsHome) {
    // Under a root that does not answer the broadcast, and heard before the pages that do: the
    // depth of the stack when the broadcast goes out.
    auto home = std::make_shared<kit::ViewController>();
    shell->setViewControllers({home}, false);
    std::vector<std::size_t> depths;
    auto token = std::make_shared<int>();
    kit::NotificationCenter::defaultCenter().addObserver<HomePageAsked>(
        token, [&](const HomePageAsked&) { depths.push_back(shell->viewControllers().size()); });
    open();
    app.server().script(kDetailPath, ScriptedAnswer::withEnvelope(0, orderDetail()));
    EXPECT_TRUE(qbtest::tap(*page->sucessCell()->seeOrderButton()));
    settle();
    auto detail = std::dynamic_pointer_cast<OrderDetailViewController>(shell->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->order_no(), "2026121400017");
    EXPECT_TRUE(detail->goodsManager());
    EXPECT_TRUE(depths.empty());

    detail->back();
    app.advance(1);
    EXPECT_EQ(depths, std::vector<std::size_t>{3}) << "posted before anything is popped";
    EXPECT_EQ(shell->topViewController(), home);

    page = std::make_shared<OrderSucessController>();
    open();
    EXPECT_TRUE(qbtest::tap(*page->sucessCell()->homeButton()));
    app.advance(1);
    EXPECT_EQ(depths, (std::vector<std::size_t>{3, 2}));
    EXPECT_EQ(shell->topViewController(), home);
}

TEST_F(OrderSucessPage, AShopRowOpensThatShop) {
    open(ScriptedAnswer::withEnvelope(0, orderDetail()),
         ScriptedAnswer::withEnvelope(0, json::array({shop(7, 1)})));
    page->didSelectRow(*page->tableView(), {0, 2});
    auto opened = std::dynamic_pointer_cast<ShopDetailController>(shell->topViewController());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->shopId(), "7");
}

}  // namespace
}  // namespace qb
