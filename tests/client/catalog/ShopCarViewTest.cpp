/*
 * Tests the shop cart bar: its fixed layout when created, that its two buttons run the one target
 * action, how it shows the count and total the server returns for a shop, that a failed or
 * malformed answer leaves it untouched, and that adding goods updates it locally. The fixture
 * scripts the "cart/get_num" answer before each request and waits for the request to finish before
 * the labels are read. Adding is then checked against those server numbers or against the empty
 * start.
 */
#include "client/catalog/ShopCarView.h"

#include <gtest/gtest.h>

#include "client/ui/SetRect.h"
#include "tests/client/ClientTest.h"
#include "tests/support/Screen.h"

namespace qb {
namespace {

using demo::ScriptedAnswer;
using nlohmann::json;

class CartBar : public ClientTest {
protected:
    // The bar after the server counted `num` goods worth `price`.
    void count(const json& answer) {
        // The answer is wrapped in an envelope with code 0 and asked for with shop id "8". An
        // ASSERT inside this helper returns only from the helper, so the calling test goes on.
        app.server().script("cart/get_num", ScriptedAnswer::withEnvelope(0, answer));
        bar->requestDataWithShipId("8");
        ASSERT_TRUE(app.waitForRequests());
    }
    std::shared_ptr<Goods> pricedAt(const json& price) {
        return Goods::initWithDictionary(json{{"goods_price", price}});
    }
    // Counts the requests recorded for "cart/get_num", so a test can show that adding sends no
    // request.
    std::size_t counts() { return app.server().requestsTo("cart/get_num").size(); }

    // The frame passed here is not kept; the first test checks the frame the bar gives itself.
    std::shared_ptr<ShopCarView> bar = ShopCarView::initWithFrame({5, 5, 10, 10});
};

TEST_F(CartBar, StartsWithAHiddenBadgeAndNoTotal) {
    double w = bar->bounds().width();
    // The width is read back from the bar, so only the origin and the 80-point height are fixed.
    EXPECT_EQ(bar->frame(), kit::Rect(0, 0, w, 80)) << "the frame given is ignored";
    EXPECT_EQ(bar->bu()->frame(), kit::Rect(20, 0, 70, 70));
    EXPECT_EQ(center(*bar->countLabel()), (kit::Point{77.5, 12.5})) << "on the button's upper right";
    EXPECT_TRUE(bar->countLabel()->isHidden());
    EXPECT_EQ(bar->priceLabel()->text(), "￥0.00");
    EXPECT_EQ(bar->actLabel()->text(), "");
    EXPECT_EQ(bar->priceLabel()->convertRect(bar->priceLabel()->bounds(), bar.get()),
              kit::Rect(120, 20, 150, 50));
    EXPECT_EQ(bar->checkoutButton()->convertRect(bar->checkoutButton()->bounds(), bar.get()),
              kit::Rect(w - 100, 35, 80, 30));
    EXPECT_EQ(bar->checkoutButton()->currentTitle(), "去结算");
}

TEST_F(CartBar, BothButtonsRunTheAction) {
    int taps = 0;
    bar->addTarget([&] { ++taps; });
    qbtest::ShownWindow screen;
    screen.show(bar);
    EXPECT_TRUE(qbtest::tap(*bar->bu()));
    EXPECT_TRUE(qbtest::tap(*bar->checkoutButton()));
    // TouchDown is sent by hand, yet the count stays at 2 after the two taps, so only a completed
    // tap runs the action.
    bar->checkoutButton()->sendActions(kit::ControlEvent::TouchDown);
    EXPECT_EQ(taps, 2);
}

TEST_F(CartBar, ShowsTheServersCountAndTotal) {
    struct Case {
        json answer;
        const char* badge;
        const char* total;
    };
    // Counts and prices come as numbers or as strings. The total always gets two decimals ("12.3"
    // becomes "￥12.30"), and a count of 0 still shows the badge.
    for (const auto& [answer, badge, total] :
         std::vector<Case>{{{{"num", 0}, {"price", "0"}}, "0", "￥0.00"},
                           {{{"num", "2"}, {"price", "12.3"}}, "2", "￥12.30"},
                           {{{"num", 5}, {"price", 7.5}}, "5", "￥7.50"}}) {
        count(answer);
        EXPECT_FALSE(bar->countLabel()->isHidden()) << answer.dump();
        EXPECT_EQ(bar->countLabel()->text(), badge) << answer.dump();
        EXPECT_EQ(bar->priceLabel()->text(), total) << answer.dump();
    }
    // The shop id given to requestDataWithShipId goes out as the "shop_id" field.
    EXPECT_EQ(app.server().lastRequestTo("cart/get_num").field("shop_id"), "8");
}

TEST_F(CartBar, AnAnswerWithoutCountsChangesNothing) {
    // Three ways to fail: an envelope holding an array instead of an object, an error envelope,
    // and HTTP status 500. None of them shows the badge or changes the zero total.
    for (const auto& scripted :
         {ScriptedAnswer::withEnvelope(0, json::array({1, 2})), ScriptedAnswer::withError(10002, "出错了"),
          ScriptedAnswer::withStatus(500)}) {
        app.server().script("cart/get_num", scripted);
        bar->requestDataWithShipId("8");
        ASSERT_TRUE(app.waitForRequests());
        EXPECT_TRUE(bar->countLabel()->isHidden());
        EXPECT_EQ(bar->priceLabel()->text(), "￥0.00");
    }
}

TEST_F(CartBar, AnAddCountsLocally) {
    // Server numbers 2 and 12.30 plus a good at 3.50 give 3 and 15.80. A numeric price of 0.1 then
    // gives 4 and 15.90, so string and number prices add alike.
    count({{"num", "2"}, {"price", "12.30"}});
    bar->addGood(*pricedAt("3.50"));
    EXPECT_EQ(bar->countLabel()->text(), "3");
    EXPECT_EQ(bar->priceLabel()->text(), "￥15.80");
    bar->addGood(*pricedAt(0.1));
    EXPECT_EQ(bar->countLabel()->text(), "4");
    EXPECT_EQ(bar->priceLabel()->text(), "￥15.90");
    EXPECT_EQ(counts(), 1u) << "adding asks the server nothing";
}

TEST_F(CartBar, AnAddBeforeAnyCountStartsFromNothing) {
    // With no count yet, the add starts from 0 and ￥0.00 and shows the badge.
    bar->addGood(*pricedAt("3.50"));
    EXPECT_FALSE(bar->countLabel()->isHidden());
    EXPECT_EQ(bar->countLabel()->text(), "1");
    EXPECT_EQ(bar->priceLabel()->text(), "￥3.50");
    EXPECT_EQ(counts(), 0u);
}

}  // namespace
}  // namespace qb
