/*
 * Tests the checks ShoppingCartController::gotoAccount makes before it pushes a
 * CreateOrderController. open scripts cart/get_info with shop 101 at kShop, pushes the cart page
 * and waits for the load. checkout calls gotoAccount and returns the top controller, which is null
 * when the page stayed. The fixture starts with a complete address at the shop's own point; cases
 * change it through the User singleton before opening a page, then pop back to the root so the
 * next case starts fresh.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "client/cart/CreateOrderController.h"
#include "client/cart/ShoppingCartController.h"
#include "client/data/AddressModel.h"
#include "kit/base/Format.h"
#include "kit/services/Location.h"
#include "tests/client/cart/CartFixture.h"

namespace qb {
namespace {

using demo::ScriptedAnswer;
using nlohmann::json;

const kit::Coordinate kShop{39.915, 116.404};

// A point due north of the shop at most `metres` away by the kit's distance, as close to it as
// the numbers allow.
kit::Coordinate northOfShop(double metres) {
    // Bisects the latitude offset between 0 and 1 degree, about 111 km, enough for the 20 km
    // cases. Two hundred halvings run far past double precision, so low ends as the largest offset
    // the kit's own distanceTo puts within metres. Boundary cases then test the gate's comparison,
    // not the distance formula's rounding.
    double low = 0, high = 1;
    for (int i = 0; i < 200; ++i) {
        double middle = (low + high) / 2;
        (kShop.distanceTo({kShop.latitude + middle, kShop.longitude}) <= metres ? low : high) = middle;
    }
    return {kShop.latitude + low, kShop.longitude};
}

// goods_id copies cart_id, so each line is distinct goods unless a test repeats an id.
json line(int cartId, const char* price, const char* count = "1") {
    return {{"cart_id", cartId}, {"goods_id", cartId}, {"count", count}, {"price", price}};
}

json withGift(json line) {
    // Adding gift_new makes the line an activity line with one gift.
    line["gift_new"] = {{"goods_id", 9001}, {"count", "1"}, {"price", "3"}};
    return line;
}

class CheckoutGate : public CartFixture {
protected:
    CheckoutGate() { setAddress("张三", "东城区", kShop); }

    static void setAddress(const char* name, const char* district, std::optional<kit::Coordinate> point) {
        json fields{{"addressid", "3"},
                    {"username", name},
                    {"phone", "13800000000"},
                    {"district", district},
                    {"address", "王府井大街1号"}};
        if (point) {
            // %.17g keeps every digit a double needs to read back unchanged, so the parsed address
            // point equals the computed one exactly.
            fields["lat"] = kit::format("%.17g", point->latitude);
            fields["lng"] = kit::format("%.17g", point->longitude);
        }
        // The User singleton outlives each case, so every case sets the address it needs before
        // opening a page.
        User::shareInstance().setAddressModel(AddressModel::initWithDictionary(fields));
    }
    // A cart page showing the scripted cart of shop 101, which stands at kShop.
    std::shared_ptr<ShoppingCartController> open(json cart) {
        // emplace leaves keys the caller already set, so a case could override the shop fields
        // while the defaults fill the rest.
        cart.emplace("shop_id", "101");
        cart.emplace("shop_lat", kit::format("%.17g", kShop.latitude));
        cart.emplace("shop_lng", kit::format("%.17g", kShop.longitude));
        app.server().script("cart/get_info", ScriptedAnswer::withEnvelope(0, cart));
        auto page = std::make_shared<ShoppingCartController>();
        page->setIsShowHiddenBu(true);
        page->setShop_id("101");
        shell->pushViewController(page, false);
        EXPECT_TRUE(app.waitForRequests());
        return page;
    }
    std::shared_ptr<CreateOrderController> checkout(ShoppingCartController& page) {
        page.gotoAccount(page.dataModel());
        EXPECT_TRUE(app.waitForRequests());
        // dynamic_pointer_cast yields null when the top is still the cart page, so a refused
        // checkout reads as false.
        return std::dynamic_pointer_cast<CreateOrderController>(shell->topViewController());
    }
};

// An address with no username counts as a map pick and is refused like no address at all, with
// "请选择地址". A missing district gets its own toast.
TEST_F(CheckoutGate, RefusesWithoutAConsigneeOrAUsableAddress) {
    struct Case {
        const char* name;
        std::function<void()> address;
        const char* toast;
    };
    const std::vector<Case> cases = {
        {"no address", [] { User::shareInstance().setAddressModel(nullptr); }, "请选择地址"},
        {"a map pick", [] { setAddress("", "东城区", kShop); }, "请选择地址"},
        {"no district", [] { setAddress("张三", "", kShop); }, "此地址不可用，请重新编辑地址"},
    };
    for (const auto& c : cases) {
        c.address();
        auto page = open({{"goods_list", {line(7, "10")}}});
        // Scrolled away first, so the return to the address row is visible.
        page->tableView()->setContentOffset({0, 300});
        EXPECT_FALSE(checkout(*page)) << c.name;
        EXPECT_TRUE(toastShown(c.toast)) << c.name;
        // Only the 请选择地址 refusals scroll back: one second later the offset must be minus the top
        // inset, the table's very top.
        if (std::string(c.toast) == "请选择地址") {
            app.advance(1);
            EXPECT_EQ(page->tableView()->contentOffset().y, -page->tableView()->contentInset().top)
                << c.name << ": back to the address row";
        }
        shell->popToRootViewController(false);
    }
}

// Scope comes as a string or a number of kilometres. The cases expect 1.5 and 3 to limit at scope
// × 1000 metres inclusive, with 3000.5 m refused. Radii of 0 and 0.5, or none at all, impose no
// limit even at 20 km. An address without coordinates is refused under a 1 km radius. Every
// refusal shows "超出配送距离".
TEST_F(CheckoutGate, TheDeliveryRadiusInWholeKilometresAndOver) {
    struct Case {
        const char* name;
        json scope;
        std::optional<kit::Coordinate> address;
        bool passes;
    };
    const std::vector<Case> cases = {
        {"3 km, 3000 m", "3", northOfShop(3000), true},
        {"3 km, 3000.5 m", "3", northOfShop(3000.5), false},
        {"3 as a number, 3000.5 m", 3, northOfShop(3000.5), false},
        {"1.5 km, 1500 m", "1.5", northOfShop(1500), true},
        {"1.5 km, 1500.5 m", "1.5", northOfShop(1500.5), false},
        {"0.5 km, 20 km", "0.5", northOfShop(20000), true},
        {"0 km, 20 km", "0", northOfShop(20000), true},
        {"no radius, 20 km", nullptr, northOfShop(20000), true},
        {"1 km, no coordinates", "1", std::nullopt, false},
    };
    for (const auto& c : cases) {
        setAddress("张三", "东城区", c.address);
        auto page = open({{"goods_list", {line(7, "100")}}, {"shop_deliverscope", c.scope}});
        bool opened = checkout(*page) != nullptr;
        std::string where = c.address ? kit::format("%.3f m", kShop.distanceTo(*c.address)) : "no point";
        EXPECT_EQ(opened, c.passes) << c.name << ": " << where;
        EXPECT_EQ(toastShown("超出配送距离"), !c.passes) << c.name << ": " << where;
        shell->popToRootViewController(false);
        // Lets the toast expire so the next case's toastShown starts clean.
        app.advance(3);
    }
}

// A 79.99 cart with both act_tips5 and act_ticket gets an alert titled with the tips text and
// tagged 22 instead of checking out. 再去看看 keeps the cart page and 去结算 goes on to the order page.
// The second gotoAccount shows the alert again.
TEST_F(CheckoutGate, UnderTheActivitysMinimumItAsksFirst) {
    json coupon{{"ticket_id", "55"}, {"act_name", "满80送券"}};
    auto prompted = open({{"goods_list", {line(7, "79.99")}},
                          {"act_tips5", "再买0.01元即可获赠优惠券"},
                          {"act_ticket", coupon}});
    EXPECT_FALSE(checkout(*prompted));
    auto prompt = alert();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->title(), "再买0.01元即可获赠优惠券");
    EXPECT_EQ(prompt->tag(), 22);
    prompt->clickButtonWithTitle("再去看看");
    EXPECT_FALSE(std::dynamic_pointer_cast<CreateOrderController>(shell->topViewController()))
        << "再去看看 stays";
    prompted->gotoAccount(prompted->dataModel());
    alert()->clickButtonWithTitle("去结算");
    EXPECT_TRUE(std::dynamic_pointer_cast<CreateOrderController>(shell->topViewController()))
        << "去结算 goes on";
    shell->popToRootViewController(false);

    struct Case {
        const char* name;
        json cart;
    };
    // Cases that go straight to the order: a cart of exactly 80.00 (3 × 25.80 + 2.60), or one
    // missing either the prompt text or the coupon.
    const std::vector<Case> straightOn = {
        {"the 80.00 cart",
         {{"goods_list", {line(1, "25.80", "3"), line(2, "2.60")}},
          {"act_tips5", "满80送券"},
          {"act_ticket", coupon}}},
        {"no prompt text", {{"goods_list", {line(7, "50")}}, {"act_ticket", coupon}}},
        {"no coupon", {{"goods_list", {line(7, "50")}}, {"act_tips5", "满80送券"}}},
    };
    for (const auto& c : straightOn) {
        auto page = open(c.cart);
        EXPECT_TRUE(checkout(*page)) << c.name;
        EXPECT_FALSE(alert()) << c.name;
        shell->popToRootViewController(false);
    }
}

TEST_F(CheckoutGate, TheOrderGetsTheCartsLineIdsOnceEachAndTheChosenCoupon) {
    json coupon{{"ticket_id", "55"}, {"act_name", "满80送券"}};
    auto page = open(
        {{"goods_list", {withGift(line(7, "10")), withGift(line(9, "10")), line(9, "10"), line(12, "10")}},
         {"act_status", 1},
         {"act_ticket", coupon}});
    // The coupon row lies below the screen and has never been drawn.
    ASSERT_FALSE(page->couponCell());
    auto order = checkout(*page);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->cartIds(), "7,9,12");
    EXPECT_EQ(order->actId(), "55");
    EXPECT_EQ(order->model(), page->dataModel());
    shell->popToViewController(page.get(), false);

    // Selecting the coupon row declines the activity, so the next order carries no activity id.
    page->didSelectRow(*page->tableView(), {ShoppingCartController::CouponSection, 0});  // declined
    order = checkout(*page);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->cartIds(), "7,9,12");
    EXPECT_FALSE(order->actId()) << "a declined activity sends no coupon";
    app.advance(1);
}

// A cart with no goods_list refuses with "您还没有选择商品".
TEST_F(CheckoutGate, ACartWithoutLinesStopsAtTheHandOff) {
    auto page = open({{"shop_name", "王府井零食铺"}});
    EXPECT_FALSE(checkout(*page));
    EXPECT_TRUE(toastShown("您还没有选择商品"));
}

}  // namespace
}  // namespace qb
