/*
 * Drives the goods detail page against the scripted demo server and checks its bottom bar, its
 * delegate and what it sends. Each test fills shop 101's cart through cart/add, then opens the
 * page for one item. Opening pushes the page and answers its first requests before clearing the
 * request log, so sent() sees only what later taps send. tap() answers right after tapping, while
 * tests that call qbtest::tap directly look at the bar before the server replies. Bar holds the
 * item's count, the cart badge, the total and the badge's visibility in one value that compares as
 * a whole.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "client/cart/ShoppingCartController.h"
#include "client/catalog/GoodDetailController.h"
#include "client/catalog/GoodsAddress.h"
#include "kit/ui/Screen.h"
#include "tests/client/core/WebPageFixture.h"

namespace qb {
namespace {

using demo::ScriptedAnswer;
using nlohmann::json;

// The delegate's view of the page: every change it was told, in order.
class Listener : public GoodDetailDelegate {
public:
    // Appends each report in call order. The tests expect the cart's new total count and price
    // here, e.g. {"6", "￥33.50"} after one accepted plus, and nothing after a refusal.
    void didSelelCount(const std::string& count, const std::string& andPrice) override {
        told.emplace_back(count, andPrice);
    }
    std::vector<std::pair<std::string, std::string>> told;
};

// Shop 101's cart before the page opens, for a logged-in customer: 虾条 (1007, 3.50) twice and three
// other items, 5 items worth 30.00.
class GoodDetail : public WebPageFixture {
public:
    // count is the item's count label, badge the cart count label and price the cart total; the
    // defaulted == lets one EXPECT_EQ compare the whole bar.
    struct Bar {
        std::string count, badge, price;
        bool badgeShown;
        bool operator==(const Bar&) const = default;
    };

protected:
    // Logging in gives fillCart a token and uid to send as its session headers.
    GoodDetail() { logIn(); }

    // Each id is added once per occurrence, so a repeated id raises that item's count: kCartOfFive
    // puts 1007 in twice. A user without a token sends an empty Token header, and every add must
    // answer code 0.
    void fillCart(const std::vector<std::string>& goodsIds) {
        demo::HeaderMap session{{"Token", User::shareInstance().token().value_or("")},
                                {"Uid", User::shareInstance().user_id()}};
        for (const auto& id : goodsIds)
            EXPECT_EQ(app.server().post("cart/add", {{"shop_id", "101"}, {"goods_id", id}}, session).code(),
                      0);
    }
    // The default price matches 1007's price in the cart; stockout "1" is the sold-out item of
    // PlusOnASoldOutItemOnlySaysSo.
    void open(const std::string& goodsId, const std::string& price = "3.50",
              const std::string& stockout = "0") {
        auto good = Goods::initWithDictionary(json{
            {"shop_id", "101"}, {"goods_id", goodsId}, {"goods_price", price}, {"goods_stockout", stockout}});
        page->setGood(good);
        page->setUrlString(goodsDetailAddress(*good));
        page->setDelegate(listener);
        push(page);
        // Answers the requests the opening sent, so the bar already shows the cart when open
        // returns.
        answer();
        // Clearing afterwards leaves only the requests later taps send for sent() and requests()
        // to see.
        app.server().server().clearRequests();
    }
    void tap(const std::shared_ptr<kit::Button>& button) {
        EXPECT_TRUE(qbtest::tap(*button));
        answer();
    }
    Bar bar() const {
        // badgeShown is true exactly when the cart count label is not hidden.
        return {page->countLabel()->text(), page->carCountLabel()->text(), page->priceLabel()->text(),
                !page->carCountLabel()->isHidden()};
    }
    std::vector<demo::FieldMap> sent(const std::string& path) {
        std::vector<demo::FieldMap> fields;
        for (auto& request : app.server().requestsTo(path)) {
            // The signature is dropped so expected field maps need not carry its value.
            request.fields.erase("sign");
            fields.push_back(request.fields);
        }
        return fields;
    }

    std::shared_ptr<GoodDetailController> page = std::make_shared<GoodDetailController>();
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

// gtest calls this to print a Bar in failure messages, e.g. "2 / 5 / ￥30.00" or "0 / 0 (hidden) /
// ￥0.00".
void PrintTo(const GoodDetail::Bar& bar, std::ostream* out) {
    *out << bar.count << " / " << bar.badge << (bar.badgeShown ? "" : " (hidden)") << " / " << bar.price;
}

const std::vector<std::string> kCartOfFive = {"1007", "1007", "1028", "1026", "1019"};

TEST_F(GoodDetail, OpeningShowsTheItemsCountAndTheCartsTotals) {
    fillCart(kCartOfFive);
    open("1007");
    EXPECT_EQ(bar(), (Bar{"2", "5", "￥30.00", true}));
    // The cart line id the page keeps for 1007 comes from the opening answer; the minus tests send
    // it back as cart_id.
    EXPECT_EQ(page->cartId(), "1");
    EXPECT_EQ(page->title(), "");
    // The web view loads the detail address exactly once, and the title stays empty until that
    // load finishes.
    EXPECT_EQ(qbtest::ScriptedWebEngine::loadsOf(*page->webView()),
              std::vector<std::string>{page->urlString()});
}

TEST_F(GoodDetail, PlusRaisesTheItemAtOnceAndTheCartWhenTheServerTookIt) {
    fillCart(kCartOfFive);
    open("1007");
    // Tapped without answering, so the next check sees the bar before the cart/add reply.
    EXPECT_TRUE(qbtest::tap(*page->plusButton()));
    EXPECT_EQ(bar(), (Bar{"3", "5", "￥30.00", true})) << "the item at once, the cart on the answer";
    answer();
    // After the answer the badge and total take the server's cart: 5 + 1 = 6 items and 30.00 +
    // 3.50 = 33.50.
    EXPECT_EQ(bar(), (Bar{"3", "6", "￥33.50", true}));
    EXPECT_EQ(listener->told, (std::vector<std::pair<std::string, std::string>>{{"6", "￥33.50"}}));
    EXPECT_EQ(sent("cart/add"), (std::vector<demo::FieldMap>{{{"shop_id", "101"}, {"goods_id", "1007"}}}));
    EXPECT_TRUE(User::shareInstance().isRefresh()) << "the cart page reloads";
}

TEST_F(GoodDetail, ARefusedPlusLeavesOnlyTheItemsCountRaised) {
    fillCart(kCartOfFive);
    open("1007");
    // The add is refused with code 10002: the item's count is not rolled back, the badge and total
    // stay, the delegate hears nothing and the server's msg shows as a toast.
    app.server().script("cart/add", ScriptedAnswer::withEnvelope(10002, {{"msg", "库存不足"}}));
    tap(page->plusButton());
    EXPECT_EQ(bar(), (Bar{"3", "5", "￥30.00", true}));
    EXPECT_TRUE(listener->told.empty());
    auto shown = toasts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "库存不足"), shown.end());
}

TEST_F(GoodDetail, PlusOnASoldOutItemOnlySaysSo) {
    // Opened with an empty cart and stockout "1": the tap sends no request at all and the bar
    // stays at zero with the badge hidden.
    open("1006", "8.80", "1");
    tap(page->plusButton());
    auto shown = toasts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), GoodDetailController::kStockOutText), shown.end());
    EXPECT_TRUE(app.server().requests().empty());
    EXPECT_EQ(bar(), (Bar{"0", "0", "￥0.00", false}));
}

TEST_F(GoodDetail, MinusEditsDeletesOrDoesNothing) {
    // Each case starts from its own cart and taps minus that many times on 1007's page; after is
    // the bar once every tap is answered.
    struct Case {
        const char* name;
        std::vector<std::string> cart;
        int taps;
        const char* path;                  // what the taps send, if anything
        std::vector<demo::FieldMap> sent;  // to that path
        Bar after;
    };
    // From 2 the edit sends count 1 and the total drops 30.00 - 3.50 = 26.50. From 1 the line is
    // deleted instead, leaving 1028's 8.00. At 0 minus sends nothing and changes nothing, and a
    // second tap after a delete finds 0 and adds no request.
    const Case cases[] = {
        {"from 2: edit",
         kCartOfFive,
         1,
         "cart/edit",
         {{{"cart_id", "1"}, {"count", "1"}}},
         {"1", "4", "￥26.50", true}},
        {"from 1: delete", {"1007", "1028"}, 1, "cart/del", {{{"cart_id", "1"}}}, {"0", "1", "￥8.00", true}},
        {"the badge hides at 0", {"1007"}, 1, "cart/del", {{{"cart_id", "1"}}}, {"0", "0", "￥0.00", false}},
        {"at 0: nothing", {"1028"}, 1, nullptr, {}, {"0", "1", "￥8.00", true}},
        {"from 1 twice: one delete",
         {"1007"},
         2,
         "cart/del",
         {{{"cart_id", "1"}}},
         {"0", "0", "￥0.00", false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a reset server and logs in again, then uses a fresh page and a
        // cleared listener, so no earlier case reaches its checks.
        app.server().server().reset();
        logIn();
        fillCart(c.cart);
        page = std::make_shared<GoodDetailController>();
        listener->told.clear();
        open("1007");
        for (int i = 0; i < c.taps; ++i) tap(page->minusButton());
        if (c.path) {
            EXPECT_EQ(sent(c.path), c.sent);
        }
        // Whichever of edit and delete the case does not expect must have sent nothing; with no
        // path, neither may.
        for (const char* path : {"cart/edit", "cart/del"}) {
            if (!c.path || std::string(path) != c.path) {
                EXPECT_TRUE(sent(path).empty()) << path;
            }
        }
        EXPECT_EQ(bar(), c.after);
        // The delegate hears exactly once when a request went out, and never otherwise.
        EXPECT_EQ(listener->told.size(), c.path ? 1u : 0u);
        // Popping back to the root leaves the stack ready for the next case's push.
        stack().popToRootViewController(false);
    }
}

TEST_F(GoodDetail, QuickMinusTapsEachMoveTheBarAtOnce) {
    // Three of 1007: two taps before any answer move the bar at once to 1 item, badge 1 and 3 ×
    // 3.50 - 2 × 3.50 = 3.50.
    fillCart({"1007", "1007", "1007"});
    open("1007");
    EXPECT_TRUE(qbtest::tap(*page->minusButton()));
    EXPECT_TRUE(qbtest::tap(*page->minusButton()));
    EXPECT_EQ(bar(), (Bar{"1", "1", "￥3.50", true})) << "before any answer";
    answer();
    // The two quiet edits go out side by side: the server may take either first.
    auto edits = sent("cart/edit");
    // Sorting makes the check independent of the order in which the two requests were recorded.
    std::sort(edits.begin(), edits.end());
    EXPECT_EQ(edits, (std::vector<demo::FieldMap>{{{"cart_id", "1"}, {"count", "1"}},
                                                  {{"cart_id", "1"}, {"count", "2"}}}));
}

TEST_F(GoodDetail, MinusDoesNotWaitForTheServerNorForACartLine) {
    fillCart(kCartOfFive);
    open("1007");
    app.server().script("cart/edit", ScriptedAnswer::withEnvelope(10002, {{"msg", "购物车中没有该商品"}}));
    tap(page->minusButton());
    EXPECT_EQ(bar(), (Bar{"1", "4", "￥26.50", true})) << "refused, the bar stays where the tap put it";

    // An answer that gives the count without its line: the edit goes out without one.
    stack().popToRootViewController(false);
    // Scripted for both get_num requests the opening sends: num 2 and the total, but no cart_id.
    app.server().script("cart/get_num", ScriptedAnswer::withEnvelope(0, {{"num", 2}, {"price", "30.00"}}), 2);
    page = std::make_shared<GoodDetailController>();
    open("1007");
    tap(page->minusButton());
    EXPECT_EQ(page->countLabel()->text(), "1");
    EXPECT_EQ(sent("cart/edit"), (std::vector<demo::FieldMap>{{{"cart_id", ""}, {"count", "1"}}}));
}

// The item's count and the cart's go out side by side to one path: both are answered alike.
TEST_F(GoodDetail, CountsBeyondTheRangeShowAsZero) {
    // num is a 20-digit string, more than a 64-bit integer holds, and the answer carries cart_id
    // 1.
    app.server().script("cart/get_num",
                        ScriptedAnswer::withEnvelope(0, {{"num", "99999999999999999999"}, {"cart_id", 1}}),
                        2);
    open("1007");
    EXPECT_EQ(page->countLabel()->text(), "0");
    tap(page->plusButton());
    EXPECT_EQ(page->countLabel()->text(), "1") << "counted on from what the page shows";
}

TEST_F(GoodDetail, TheBarAndTheCartButton) {
    open("1007");
    auto screen = kit::Screen::main().bounds();
    // The web view fills the screen above the bar: its height is the screen height less
    // kBarHeight.
    EXPECT_EQ(page->webView()->frame().height(), screen.height() - GoodDetailController::kBarHeight);
    // The cart button is 70 × 70 with 10 points to the screen's right and bottom edges: width - 80
    // + 70 = width - 10.
    EXPECT_EQ(page->bu()->frame(), kit::Rect(screen.width() - 80, screen.height() - 80, 70, 70));
    EXPECT_EQ(page->plusButton()->tag(), GoodDetailController::kPlusTag);
    EXPECT_EQ(page->progressView()->frame().y(), 64);
    // Tapping it pushes the shopping cart page, which is on top after one second with
    // isShowHiddenBu set.
    tap(page->bu());
    app.advance(1);
    auto cart = std::dynamic_pointer_cast<ShoppingCartController>(top());
    ASSERT_NE(cart, nullptr);
    EXPECT_TRUE(cart->isShowHiddenBu());
}

TEST_F(GoodDetail, FinishingTheLoadTitlesThePageWithTheWebPagesTitle) {
    open("1007");
    auto& web = engine(*page->webView());
    // start shows kStarted on the progress bar; finish reports the load done with the page's
    // title.
    web.start();
    EXPECT_EQ(page->progressView()->progress(), WebLoadBar::kStarted);
    web.finish("虾条");
    // 0.6 seconds lets the page take its title by evaluating document.title, the only script it
    // runs, and take the progress bar out of the view tree.
    app.advance(0.6);
    EXPECT_EQ(page->title(), "虾条");
    EXPECT_EQ(page->progressView()->superview(), nullptr);
    EXPECT_EQ(web.scripts(), std::vector<std::string>{"document.title"});
}

TEST_F(GoodDetail, LeavingKeepsTheTabBarHidden) {
    open("1007");
    // back returns to the root once the pop has run, and the shell's tab bar is still hidden.
    page->back();
    app.advance(1);
    EXPECT_EQ(top(), root);
    EXPECT_TRUE(shell->isTabBarHidden());
}

}  // namespace
}  // namespace qb
