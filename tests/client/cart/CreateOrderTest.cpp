/*
 * Drives the order confirmation page the way a customer would, and checks what it shows and what
 * it sends. Each case scripts the server's answer to the confirmation call and pushes the cart,
 * then the order page. It then reads back the summary rows, the bottom bar and the
 * payment-and-delivery row, and the fields of the order request. The fixture's helpers find views
 * by walking the window's visible tree, and they open the chooser and the coupon list on their own
 * pages and close them again. Table-driven tests pop to the root between cases, so each case
 * starts from a fresh page over the same cart. Amounts are compared as rendered text in whole
 * cents, including values too large to hold.
 */
#include <gtest/gtest.h>

#include "client/cart/CreateOrderController.h"
#include "client/cart/OrderSucessController.h"
#include "client/cart/ShoppingCartController.h"
#include "client/data/AddressModel.h"
#include "kit/base/Dates.h"
#include "kit/gfx/CairoCanvas.h"
#include "kit/ui/Application.h"
#include "tests/client/cart/OrderChooserFixture.h"

namespace qb {
namespace {

using demo::ScriptedAnswer;
using nlohmann::json;

// Depth-first, pre-order search for the first view of type `T`; returns null when nothing matches.
template <typename T>
std::shared_ptr<T> firstShown(kit::View& view) {
    // A hidden view stops the search below it too, so nothing inside a hidden subtree is ever
    // returned.
    if (view.isHidden()) return nullptr;
    // The view itself is tested before its children, so an outer match wins over any match nested
    // inside it.
    if (auto* typed = dynamic_cast<T*>(&view)) return typed->template sharedAs<T>();
    // Children are visited in `subviews()` order, and the first hit anywhere below a child ends
    // the whole search.
    for (const auto& child : view.subviews())
        if (auto found = firstShown<T>(*child)) return found;
    return nullptr;
}

// Builds `count` offered coupons, each worth 50 off and named by its 1-based position.
json coupons(int count) {
    auto list = json::array();
    // Counting from 1 gives ticket ids "31" to "3n": with three coupons the second is "32" and the
    // third "33", the ids the order tests expect to be sent.
    for (int i = 1; i <= count; ++i)
        list.push_back({{"ticket_id", std::to_string(30 + i)},
                        {"act_name", "满减券" + std::to_string(i)},
                        {"discount_price", "50"}});
    return list;
}

// Fixture over the shared order-chooser setup; it adds the session address, the scripted
// confirmation and helpers that read rows and make choices on the screen.
class CreateOrder : public OrderChooserFixture {
protected:
    // Stands in for a row that is not on the screen, so a comparison with real texts fails instead
    // of crashing on a null row.
    static constexpr const char* kNotShown = "(not on the screen)";

    // Every test starts with a delivery address whose id is "12" unless it calls `setAddressId`
    // again.
    CreateOrder() { setAddressId("12"); }

    static void setAddressId(std::optional<std::string> id) {
        json fields{{"username", "张三"},
                    {"phone", "13800000000"},
                    {"district", "东城区"},
                    {"address", "王府井大街1号"}};
        // Without an id the key is left out entirely; the confirmation tests show that an absent
        // id, "" and "0" all lead the page to pick-up.
        if (id) fields["addressid"] = *id;
        // Replaces the session's address; the page picks up the current one on each call, as the
        // address test below relies on.
        User::shareInstance().setAddressModel(AddressModel::initWithDictionary(fields));
    }
    // The confirmation of slots 09:00-10:00 to 20:00-21:00: 45.50 of goods, 5.00 fee, 3.00 off.
    static json answer() {
        // Worked totals: 45.50 of goods + 5.00 fee − 3.00 discount = 47.50. The pieces are 2 + 3 +
        // 1 gift = 6, with the second count given as a string.
        return {{"book_hour", slots(9, 20)},
                {"ticket_list", coupons(3)},
                {"tips", "满200元免配送费"},
                {"pay_status", 1},
                {"goods_amount", "45.5"},
                {"post_fee", "5.00"},
                {"discount", 3},
                {"goods_list", {{{"count", 2}}, {{"count", "3"}}}},
                {"gift_goods", {{{"count", 1}}}},
                {"total_amount", "47.5"}};
    }
    // The order page of shop 101's lines 7,9,12, pushed and given its scripted confirmation.
    std::shared_ptr<CreateOrderController> open(std::optional<json> confirmation = answer(),
                                                std::optional<std::string> actId = std::nullopt) {
        // With no confirmation, nothing is scripted here and whatever the caller scripted earlier
        // answers the call.
        if (confirmation)
            app.server().script("order/confirm", ScriptedAnswer::withEnvelope(0, *confirmation));
        auto page = std::make_shared<CreateOrderController>();
        // These three settings become the `shop_id` and `cart_ids` fields of both the confirmation
        // and the order request.
        page->setModel(ShopCarModel::initWithDictionary(json{{"shop_id", "101"}}));
        page->setCartIds("7,9,12");
        // An act id, when given, goes out as `act_ticket` on both calls.
        page->setActId(std::move(actId));
        // The cart's own calls end first: an answer of theirs arriving after a lost confirmation
        // would take the page's no-network overlay away again.
        shell->pushViewController(cart, false);
        // Each push waits for the requests it started before the next step, so every answer has
        // landed before the test looks.
        EXPECT_TRUE(app.waitForRequests());
        shell->pushViewController(page, false);
        EXPECT_TRUE(app.waitForRequests());
        return page;
    }
    // The first view of type `T` that shows in the window: the order page's rows and bar while the
    // page is on top, a chooser while its page is.
    template <typename T>
    std::shared_ptr<T> shown() const {
        // Lays the window out first, so the rows and labels exist and are current when the tree is
        // searched.
        window->layoutIfNeeded();
        return firstShown<T>(*window);
    }
    // The texts of the summary, the bar and the coupon row; a row that does not show reads as a text
    // that says so, which no expectation takes.
    std::vector<std::string> summary() const {
        // The order page's summary cell holds five values: goods, fee, discount, total and pieces,
        // in that order.
        auto cell = shown<OrderInfoCell>();
        if (!cell) return {kNotShown};
        std::vector<std::string> lines;
        // Only the texts are compared, so a test can match all five lines at once.
        for (const auto& value : cell->values()) lines.push_back(value->text());
        return lines;
    }
    std::string bar() const {
        auto shownBar = shown<SubmitOrderView>();
        // The bar's price label reads "应付金额：" alone until a priced answer arrives, then adds the
        // amount and a trailing space.
        return shownBar ? shownBar->priceLabel()->text() : kNotShown;
    }
    std::shared_ptr<PayAndPeiSongCell> payRow() const { return shown<PayAndPeiSongCell>(); }
    std::string couponRow() const {
        auto row = shown<CouponsCell>();
        // The coupon row shows either the count of unused coupons or the chosen coupon's name.
        return row ? row->disPriceLabel()->text() : kNotShown;
    }
    // Opens the page of a row by a tap on it, as the customer does.
    void openRow(kit::View& row) {
        // The tap goes through hit-testing like a finger, and `advance(1)` lets the pushed page
        // settle.
        EXPECT_TRUE(qbtest::tap(row));
        app.advance(1);
    }
    void closePage() {
        // Pops without animation and advances once, so the order page is back on top for the next
        // read.
        shell->popViewController(false);
        app.advance(1);
    }
    // The chooser the order page shows behind its payment and delivery row, met on its page.
    std::shared_ptr<SelectTimeView> chooser() {
        // Requires the order page on top, since the payment row is dereferenced without a check.
        openRow(*payRow());
        auto chooser = shown<SelectTimeView>();
        // The chooser is kept after its page closes; tests still make choices on it, and those
        // choices reach the order page.
        closePage();
        return chooser;
    }
    // The coupon list the order page shows behind its coupon row, met on its page.
    std::shared_ptr<CouponsView> couponList() {
        // Same pattern as the chooser: open the coupon page, keep its list view, and return to the
        // order page.
        openRow(*shown<CouponsCell>());
        auto list = shown<CouponsView>();
        closePage();
        return list;
    }
    static void choose(SelectTimeView& chooser, SelectTimeView::Choice choice) {
        // Fires the button's action directly, without hit-testing, so no tap on the chooser's page
        // is needed.
        chooser.button(choice).sendActions(kit::ControlEvent::TouchUpInside);
    }
    void choose(SelectTimeView::Choice choice) { choose(*chooser(), choice); }
    // The chooser's first row of slots, made as the table makes it.
    static SelectTimeCell& firstSlotRow(SelectTimeView& chooser) {
        auto& table = *chooser.tableView();
        // Reloading first makes the table build its rows, so `cellForRow` returns a made cell
        // rather than nothing.
        table.reloadData();
        // The cast assumes row 0 of section 0 is a slot row.
        return static_cast<SelectTimeCell&>(*table.cellForRow({0, 0}));
    }
    // Calls the list's selection handler directly, as a tap on that row would; tapping the chosen
    // row again drops it.
    static void tapCoupon(CouponsView& list, int row) { list.didSelectRow(*list.tableView(), {0, row}); }
    void tapCoupon(int row) { tapCoupon(*couponList(), row); }
    void submit() {
        // Taps the bar's submit title on the screen, then waits until every request it started has
        // been answered.
        EXPECT_TRUE(qbtest::tap(SubmitOrderView::kSubmitTitle));
        ASSERT_TRUE(app.waitForRequests());
    }
    // Returns every order request made so far; it grows across loop cases, so tests compare
    // against a count taken before submitting.
    std::vector<demo::ReceivedRequest> orders() { return app.server().requestsTo("order/add"); }

    // One cart per test; `open` pushes it below each new order page, and the back test expects to
    // land on it.
    std::shared_ptr<ShoppingCartController> cart = std::make_shared<ShoppingCartController>();
};

// Covers which address, act and delivery fields the confirmation sends, and which form the page
// then shows.
TEST_F(CreateOrder, TheConfirmationAsksForTheAddressOrPickUp) {
    struct Case {
        std::optional<std::string> addressId;
        std::optional<std::string> actId;
        json sent;
    };
    // The ids "0" and "" and a missing id each send `address_id` "0" with `deliver_type` "1",
    // meaning pick-up only.
    const std::vector<Case> cases = {
        {"12", std::nullopt, {{"address_id", "12"}, {"shop_id", "101"}, {"cart_ids", "7,9,12"}}},
        {"12",
         "55",
         {{"address_id", "12"}, {"shop_id", "101"}, {"cart_ids", "7,9,12"}, {"act_ticket", "55"}}},
        {"0",
         std::nullopt,
         {{"address_id", "0"}, {"shop_id", "101"}, {"cart_ids", "7,9,12"}, {"deliver_type", "1"}}},
        {"",
         std::nullopt,
         {{"address_id", "0"}, {"shop_id", "101"}, {"cart_ids", "7,9,12"}, {"deliver_type", "1"}}},
        {std::nullopt,
         std::nullopt,
         {{"address_id", "0"}, {"shop_id", "101"}, {"cart_ids", "7,9,12"}, {"deliver_type", "1"}}},
    };
    for (const auto& c : cases) {
        setAddressId(c.addressId);
        auto page = open(answer(), c.actId);
        auto fields = app.server().lastRequestTo("order/confirm").fields;
        // The `sign` field is dropped before comparing, so only the listed fields are checked
        // exactly.
        fields.erase("sign");
        EXPECT_EQ(json(fields), c.sent) << c.addressId.value_or("none");
        // The delivery type in the sent fields decides which form must show: the name-and-phone
        // cell for pick-up, the address cell otherwise.
        bool pickUpOnly = c.sent.contains("deliver_type");
        EXPECT_EQ(shown<PhoneAndNameCell>() != nullptr, pickUpOnly);
        EXPECT_EQ(shown<ShopCarAddressCell>() != nullptr, !pickUpOnly);
        EXPECT_EQ(page->form().isPickUp(), pickUpOnly);
        EXPECT_EQ(payRow()->dateLabel()->text(), pickUpOnly ? "到店自提" : "今天 即时送货");
        // Returns to the root so the next case pushes a fresh cart and page.
        shell->popToRootViewController(false);
    }
}

TEST_F(CreateOrder, NoAmountIsShownBeforeTheServerPricedTheOrder) {
    // Null data under a success code gives the page nothing to price.
    app.server().script("order/confirm", ScriptedAnswer::withEnvelope(0, nullptr));
    auto page = open(std::nullopt);
    EXPECT_EQ(bar(), "应付金额：");
    // All five summary lines stay empty, not "0.00".
    EXPECT_EQ(summary(), std::vector<std::string>(5, ""));
    // Switching to pick-up recomputes nothing while no answer has priced the order.
    choose(SelectTimeView::Choice::PickUp);
    EXPECT_EQ(bar(), "应付金额：");
}

// Each case changes only the goods amount of the standard answer, then optionally picks up or
// takes the first coupon of 50.
TEST_F(CreateOrder, TheSummaryAndTheBarAgreeInWholeCents) {
    struct Case {
        const char* name;
        json goods;
        bool pickUp;
        bool coupon;
        std::vector<std::string> lines;
        const char* bar;
    };
    // Pick-up: 45.50 − 3.00 = 42.50 with the fee shown as "-￥0.00". With a coupon, 3 + 50 = 53 off
    // exceeds 45.50, so the total reads 0.00. Above 200 the fee line shows the server's tip, but
    // delivery still adds the fee: 200.01 + 5 − 3 = 202.01. Picked up, 200.50 − 3 = 197.50. The
    // goods of 0.3 give 0.30 + 5 − 3 = 2.30 exactly.
    const std::vector<Case> cases = {
        {"delivery",
         "45.5",
         false,
         false,
         {"45.50元", "￥5.00元", "-￥3.00元", "￥47.50元", "共6件"},
         "应付金额：￥47.50 "},
        {"pick-up",
         "45.5",
         true,
         false,
         {"45.50元", "-￥0.00元", "-￥3.00元", "￥42.50元", "共6件"},
         "应付金额：￥42.50 "},
        {"pick-up and a coupon of 50",
         "45.5",
         true,
         true,
         {"45.50元", "-￥0.00元", "-￥53.00元", "￥0.00元", "共6件"},
         "应付金额：￥0.00 "},
        {"200.00 with a tip",
         "200",
         false,
         false,
         {"200.00元", "￥5.00元", "-￥3.00元", "￥202.00元", "共6件"},
         "应付金额：￥202.00 "},
        {"200.01 with a tip",
         "200.01",
         false,
         false,
         {"200.01元", "满200元免配送费", "-￥3.00元", "￥202.01元", "共6件"},
         "应付金额：￥202.01 "},
        {"200.50 picked up",
         "200.5",
         true,
         false,
         {"200.50元", "满200元免配送费", "-￥3.00元", "￥197.50元", "共6件"},
         "应付金额：￥197.50 "},
        {"0.1 + 0.2",
         "0.3",
         false,
         false,
         {"0.30元", "￥5.00元", "-￥3.00元", "￥2.30元", "共6件"},
         "应付金额：￥2.30 "},
    };
    for (const auto& c : cases) {
        auto confirmation = answer();
        // The amount is sent as the server's text or number and read by the page's money reader.
        confirmation["goods_amount"] = c.goods;
        auto page = open(confirmation);
        if (c.pickUp) choose(SelectTimeView::Choice::PickUp);
        if (c.coupon) tapCoupon(0);
        EXPECT_EQ(summary(), c.lines) << c.name;
        EXPECT_EQ(bar(), c.bar) << c.name;
        shell->popToRootViewController(false);
    }
}

// An amount the money reader refuses, and a sum or count too large to hold, read as 0: never a crash,
// never a wrapped-around total.
TEST_F(CreateOrder, AmountsAndCountsThatCannotBeHeldShowAsZero) {
    struct Case {
        const char* name;
        json changes;
        bool pickUp;
        std::vector<std::string> lines;
        const char* bar;
    };
    // The largest signed 64-bit value, given as text; one more piece than this cannot be held.
    const json kHugeCount = "9223372036854775807";
    // With 92233720368547758.07 of goods, a −1 discount and the fee, the payable sum overflows and
    // reads 0.00, and the negative discount shows as "+￥1.00". A fee of 1e30 reads 0, so 45.50 −
    // 3.00 = 42.50 either way. Counts of the maximum plus 2 + 1 gift overflow to 0, while the
    // maximum − 1 plus the 1 gift is exactly the maximum.
    const std::vector<Case> cases = {
        {"amounts beyond the range",
         {{"goods_amount", "1e30"}, {"discount", "-1e30"}, {"post_fee", "0"}},
         false,
         {"0.00元", "￥0.00元", "-￥0.00元", "￥0.00元", "共6件"},
         "应付金额：￥0.00 "},
        {"a payable amount beyond the range",
         {{"goods_amount", "92233720368547758.07"}, {"discount", "-1"}},
         false,
         {"92233720368547758.07元", "满200元免配送费", "+￥1.00元", "￥0.00元", "共6件"},
         "应付金额：￥0.00 "},
        {"a fee beyond the range",
         {{"post_fee", "1e30"}},
         false,
         {"45.50元", "￥0.00元", "-￥3.00元", "￥42.50元", "共6件"},
         "应付金额：￥42.50 "},
        {"the same fee, picked up",
         {{"post_fee", "1e30"}},
         true,
         {"45.50元", "-￥0.00元", "-￥3.00元", "￥42.50元", "共6件"},
         "应付金额：￥42.50 "},
        {"pieces beyond the range",
         {{"goods_list", {{{"count", kHugeCount}}, {{"count", 9223372036854775807LL}}}}},
         false,
         {"45.50元", "￥5.00元", "-￥3.00元", "￥47.50元", "共0件"},
         "应付金额：￥47.50 "},
        {"goods and gifts beyond the range",
         {{"goods_list", {{{"count", kHugeCount}}}}},
         false,
         {"45.50元", "￥5.00元", "-￥3.00元", "￥47.50元", "共0件"},
         "应付金额：￥47.50 "},
        {"the largest number of pieces",
         {{"goods_list", {{{"count", "9223372036854775806"}}}}},
         false,
         {"45.50元", "￥5.00元", "-￥3.00元", "￥47.50元", "共9223372036854775807件"},
         "应付金额：￥47.50 "},
    };
    for (const auto& c : cases) {
        auto confirmation = answer();
        // `update` merges the changes over the standard answer, replacing only the named keys.
        confirmation.update(c.changes);
        auto page = open(confirmation);
        if (c.pickUp) choose(SelectTimeView::Choice::PickUp);
        EXPECT_EQ(summary(), c.lines) << c.name;
        EXPECT_EQ(bar(), c.bar) << c.name;
        shell->popToRootViewController(false);
    }
}

// A discount the money reader refuses shows as 0 and counts as the 0 it shows: the rows a customer
// reads add up, with a coupon chosen too.
TEST_F(CreateOrder, AnUnreadableDiscountCountsAsTheZeroItShows) {
    // A too-large text, a NaN text, a 20-digit text, a large double and 2⁶⁴ parsed as JSON; each
    // is expected to count as a discount of 0.
    const json kUnreadable[] = {"1e30", "NaN", "99999999999999999999", 1e30,
                                json::parse("18446744073709551616")};
    for (const auto& discount : kUnreadable) {
        SCOPED_TRACE(discount.dump());
        auto confirmation = answer();
        confirmation["discount"] = discount;
        auto page = open(confirmation);
        // With the discount at 0: 45.50 + 5.00 − 0 = 50.50.
        EXPECT_EQ(summary(),
                  (std::vector<std::string>{"45.50元", "￥5.00元", "-￥0.00元", "￥50.50元", "共6件"}));
        EXPECT_EQ(bar(), "应付金额：￥50.50 ");
        tapCoupon(0);
        // Adding the first coupon of 50: 45.50 + 5.00 − 50.00 = 0.50, so the shown discount equals
        // what is subtracted.
        EXPECT_EQ(summary(),
                  (std::vector<std::string>{"45.50元", "￥5.00元", "-￥50.00元", "￥0.50元", "共6件"}));
        EXPECT_EQ(bar(), "应付金额：￥0.50 ");
        shell->popToRootViewController(false);
    }
}

// A discount below 0 (the server's, or with a coupon of a negative amount) is added to the payable
// amount, and the discount line draws it with that one sign.
TEST_F(CreateOrder, ANegativeDiscountIsDrawnWithOneSign) {
    struct Case {
        const char* name;
        json discount;
        const char* couponAmount;  // the first coupon's, chosen; none when null
        std::vector<std::string> lines;
        const char* bar;
    };
    // The server's discount and the chosen coupon are summed first, and a negative sum is added. A
    // coupon of −5 and a discount of 3 give −2, so "+￥2.00" and 45.50 + 5.00 + 2.00 = 52.50. A
    // discount of −3 and a coupon of 3 cancel to "-￥0.00".
    const std::vector<Case> cases = {
        {"a discount of -0.01",
         "-0.01",
         nullptr,
         {"45.50元", "￥5.00元", "+￥0.01元", "￥50.51元", "共6件"},
         "应付金额：￥50.51 "},
        {"a coupon of -0.01",
         0,
         "-0.01",
         {"45.50元", "￥5.00元", "+￥0.01元", "￥50.51元", "共6件"},
         "应付金额：￥50.51 "},
        {"a coupon of -5 and a discount of 3",
         3,
         "-5",
         {"45.50元", "￥5.00元", "+￥2.00元", "￥52.50元", "共6件"},
         "应付金额：￥52.50 "},
        {"a discount of -3 and a coupon of 3",
         -3,
         "3",
         {"45.50元", "￥5.00元", "-￥0.00元", "￥50.50元", "共6件"},
         "应付金额：￥50.50 "},
    };
    for (const auto& c : cases) {
        auto confirmation = answer();
        confirmation["discount"] = c.discount;
        // Only the first offered coupon's amount is changed, and only it is chosen below.
        if (c.couponAmount) confirmation["ticket_list"][0]["discount_price"] = c.couponAmount;
        auto page = open(confirmation);
        if (c.couponAmount) tapCoupon(0);
        EXPECT_EQ(summary(), c.lines) << c.name;
        EXPECT_EQ(bar(), c.bar) << c.name;
        shell->popToRootViewController(false);
    }
}

TEST_F(CreateOrder, PiecesCountGoodsAndGiftsWhenTheyAreLists) {
    auto confirmation = answer();
    // Without gifts the pieces are the goods' counts alone: 2 + 3 = 5.
    confirmation.erase("gift_goods");
    auto page = open(confirmation);
    EXPECT_EQ(summary().back(), "共5件");
}

// Follows the coupon row and the list through choices and through new confirmation answers loaded
// straight into the page.
TEST_F(CreateOrder, TheCouponRowFollowsTheChoiceAndANewList) {
    auto none = answer();
    none["ticket_list"] = json::array();
    auto page = open(none);
    auto list = couponList();
    // With an empty offer the row is blank and the list shows its empty notice.
    EXPECT_EQ(couponRow(), "");
    EXPECT_TRUE(list->emptyNotice());

    auto three = answer();
    page->loadData(readAnswer<OrderConfirmation>(three));
    EXPECT_FALSE(list->emptyNotice());
    // After three coupons are offered and none is chosen, the row reports the number of unused
    // coupons.
    EXPECT_EQ(couponRow(), "还有3张现金券未使用");
    tapCoupon(*list, 1);
    EXPECT_EQ(couponRow(), "满减券2");
    // The second coupon of 50 with the discount of 3 gives 53 off, more than 45.50 + 5.00, so the
    // bar reads 0.00.
    EXPECT_EQ(bar(), "应付金额：￥0.00 ");
    tapCoupon(*list, 0);
    EXPECT_EQ(couponRow(), "满减券1");
    ASSERT_EQ(list->canUserDataArray().size(), 3u);
    // Choosing another coupon unmarks the earlier one, so only one entry is selected at a time.
    EXPECT_FALSE(list->canUserDataArray()[1]->isSelect);

    // Kept to show that the form's choice survives the list being replaced.
    auto chosen = page->form().coupon();

    // A new answer replaces the offered coupons and leaves the choice as it was.
    auto others = answer();
    others["ticket_list"] = {{{"ticket_id", "77"}, {"act_name", "新券"}, {"discount_price", "5"}}};
    // The new list has one unmarked entry, while the form and the row keep the earlier choice.
    page->loadData(readAnswer<OrderConfirmation>(others));
    ASSERT_EQ(list->canUserDataArray().size(), 1u);
    EXPECT_FALSE(list->canUserDataArray()[0]->isSelect);
    EXPECT_EQ(page->form().coupon(), chosen);
    EXPECT_EQ(couponRow(), "满减券1");

    // An empty one shows the notice over the list and changes nothing else.
    page->loadData(readAnswer<OrderConfirmation>(none));
    EXPECT_TRUE(list->emptyNotice());
    ASSERT_EQ(list->canUserDataArray().size(), 1u);
    EXPECT_EQ(list->canUserDataArray()[0]->act_name, "新券");
    EXPECT_EQ(page->form().coupon(), chosen);
    EXPECT_EQ(couponRow(), "满减券1");

    page->loadData(readAnswer<OrderConfirmation>(three));
    EXPECT_FALSE(list->emptyNotice());
    tapCoupon(*list, 2);
    // `chosen` still refers to the coupon picked before, which the new selection unmarks.
    EXPECT_FALSE(chosen->isSelect) << "choosing another drops the earlier one";
    tapCoupon(*list, 2);
    // A second tap on the chosen row clears the form's coupon, and the row falls back to the count
    // text.
    EXPECT_FALSE(page->form().coupon()) << "tapped twice: dropped";
    EXPECT_EQ(couponRow(), "还有3张现金券未使用");
    page->loadData(readAnswer<OrderConfirmation>(none));
    // The three entries stay after the empty answer, as in the earlier empty case.
    EXPECT_EQ(list->canUserDataArray().size(), 3u);
    EXPECT_EQ(couponRow(), "还有3张现金券未使用");
}

// Checks that the coupon page is kept and reused, with its selection, between visits.
TEST_F(CreateOrder, TheCouponPageShowsTheSameListOnEveryVisit) {
    auto page = open();
    openRow(*shown<CouponsCell>());
    auto host = std::dynamic_pointer_cast<OrderCouponController>(shell->topViewController());
    ASSERT_TRUE(host);
    auto list = shown<CouponsView>();
    ASSERT_TRUE(list);
    // The list is placed directly in the coupon page's view.
    EXPECT_EQ(list->superview(), host->view().get());
    EXPECT_TRUE(qbtest::tap("满减券2"));
    EXPECT_TRUE(qbtest::tap(*host->backButton()));
    app.advance(1);
    EXPECT_EQ(shell->topViewController(), page);
    openRow(*shown<CouponsCell>());
    // The second visit shows the same page object and the same list view, not new ones.
    EXPECT_EQ(shell->topViewController(), host);
    EXPECT_EQ(shown<CouponsView>(), list);
    ASSERT_EQ(list->canUserDataArray().size(), 3u);
    // The coupon tapped on the first visit is still marked.
    EXPECT_TRUE(list->canUserDataArray()[1]->isSelect);
}

TEST_F(CreateOrder, TheWalletWithdrawnLeavesCashOnDelivery) {
    auto page = open();
    // A pay status of 1 adds the wallet note to the row's title.
    EXPECT_EQ(payRow()->label()->text(), "支付和配送(支持支付宝支付)");
    choose(SelectTimeView::Choice::Wallet);
    EXPECT_EQ(payRow()->payLabel()->text(), "支付宝支付");
    EXPECT_EQ(payRow()->dateLabel()->text(), "今天 即时送货") << "a payment style leaves the delivery text";
    auto closed = answer();
    closed["pay_status"] = 0;
    // Loading an answer with pay status 0 withdraws the wallet choice and falls back to cash on
    // delivery.
    page->loadData(readAnswer<OrderConfirmation>(closed));
    EXPECT_EQ(payRow()->label()->text(), "支付和配送");
    EXPECT_EQ(payRow()->payLabel()->text(), "货到付款");
    submit();
    ASSERT_EQ(orders().size(), 1u);
    // "40" is the cash-on-delivery pay type; the wallet sends "20" in the field tests below.
    EXPECT_EQ(orders()[0].fields.at("pay_type"), "40");
}

// An instant order is sent only when the present time falls inside one of the confirmation's
// slots.
TEST_F(CreateOrder, InstantOrdersOnlyWithinTheShopsHours) {
    struct Case {
        const char* now;
        json slots;
        bool sent;
    };
    // With slots from 09:00-10:00 to 20:00-21:00, 08:59 and 21:00 are outside and 20:59 is inside.
    // Slots that run past midnight cover 23:10 and 00:40 but not 02:30. An empty or null slot list
    // refuses every time.
    const std::vector<Case> cases = {
        {"2026-12-14 08:59", slots(9, 20), false},
        {"2026-12-14 21:00", slots(9, 20), false},
        {"2026-12-14 20:59", slots(9, 20), true},
        {"2026-12-14 02:30", json{"18:00-19:00", "23:00-00:00", "00:00-01:00", "01:00-02:00"}, false},
        {"2026-12-14 23:10", json{"18:00-19:00", "23:00-00:00", "00:00-01:00", "01:00-02:00"}, true},
        {"2026-12-14 00:40", json{"18:00-19:00", "23:00-00:00", "00:00-01:00", "01:00-02:00"}, true},
        {"2026-12-14 12:00", json::array(), false},
        {"2026-12-14 12:00", nullptr, false},
    };
    for (const auto& c : cases) {
        setNow(c.now);
        auto confirmation = answer();
        confirmation["book_hour"] = c.slots;
        auto page = open(confirmation);
        auto before = orders().size();
        submit();
        EXPECT_EQ(orders().size() - before, c.sent ? 1u : 0u) << c.now << " " << c.slots.dump();
        // A refused submit shows the out-of-hours toast and sends nothing; an accepted one shows
        // no toast.
        EXPECT_EQ(toastShown("超出本店配送时间"), !c.sent) << c.now << " " << c.slots.dump();
        shell->popToRootViewController(false);
        // Advances the app clock before the next case starts.
        app.advance(3);
    }
}

// Submits after one set of choices per case and compares every order field except `sign`.
TEST_F(CreateOrder, TheOrdersFields) {
    struct Case {
        const char* name;
        std::function<void()> choices;
        json fields;
    };
    // An instant order with cash on delivery sends `book_time` as a single space, delivery type
    // "0" and pay type "40".
    json base{{"book_time", " "},     {"address_id", "12"},  {"shop_id", "101"},
              {"cart_ids", "7,9,12"}, {"deliver_type", "0"}, {"pay_type", "40"}};
    // Copies the base fields and overrides or adds the given ones.
    auto with = [&](json extra) {
        auto fields = base;
        fields.update(extra);
        return fields;
    };
    // The chooser on its page, for choices made there.
    auto inChooser = [this](const std::function<void(SelectTimeView&)>& choices) {
        openRow(*payRow());
        choices(*shown<SelectTimeView>());
        closePage();
    };
    const std::vector<Case> cases = {
        {"instant", [] {}, base},
        {"pick-up", [this] { choose(SelectTimeView::Choice::PickUp); }, with({{"deliver_type", "1"}})},
        {"a slot today",
         [&] {
             inChooser([](SelectTimeView& chooser) {
                 choose(chooser, SelectTimeView::Choice::Scheduled);
                 // A slot chosen for the day of the order goes out prefixed "今天".
                 chooser.selectTime("10:00-11:00", firstSlotRow(chooser));
             });
         },
         with({{"book_time", "今天 10:00-11:00"}})},
        {"another day",
         [&] {
             inChooser([this](SelectTimeView& chooser) {
                 choose(chooser, SelectTimeView::Choice::Scheduled);
                 chooser.showPick();
                 chooser.selectTime("09:00-10:00", firstSlotRow(chooser));
                 auto sheet = shown<DatePick>();
                 // Picks a date three days (3 × 86400 seconds) after the current clock and
                 // confirms it on the sheet.
                 sheet->dateDick()->pickDate(kit::WallClock::now() + 3 * 86400);
                 sheet->confirmButton()->sendActions(kit::ControlEvent::TouchUpInside);
             });
         },
         with({{"book_time", "2026-12-17 09:00-10:00"}})},
        {"scheduled before any slot",
         [&] {
             // Switching to scheduled without choosing a slot leaves the instant fields.
             inChooser([](SelectTimeView& chooser) { choose(chooser, SelectTimeView::Choice::Scheduled); });
         },
         base},
        {"the slot that is instant delivery, then instant and scheduled again",
         [&] {
             // Choosing the instant slot, then switching modes back and forth, ends with no booked
             // time.
             inChooser([](SelectTimeView& chooser) {
                 choose(chooser, SelectTimeView::Choice::Scheduled);
                 chooser.selectTime("即时送货", firstSlotRow(chooser));
                 choose(chooser, SelectTimeView::Choice::Instant);
                 choose(chooser, SelectTimeView::Choice::Scheduled);
             });
         },
         base},
        {"a slot, then instant and scheduled again",
         [&] {
             // After switching back, the slot chosen earlier goes out with the calendar date
             // instead of the "今天" prefix.
             inChooser([](SelectTimeView& chooser) {
                 choose(chooser, SelectTimeView::Choice::Scheduled);
                 chooser.selectTime("10:00-11:00", firstSlotRow(chooser));
                 choose(chooser, SelectTimeView::Choice::Instant);
                 choose(chooser, SelectTimeView::Choice::Scheduled);
             });
         },
         with({{"book_time", "2026-12-14 10:00-11:00"}})},
        {"the wallet", [this] { choose(SelectTimeView::Choice::Wallet); }, with({{"pay_type", "20"}})},
        {"a remark of spaces",
         [] {
             // The remark is sent exactly as typed, spaces included.
             EXPECT_TRUE(qbtest::tap(RemarksCell::kPlaceholder));
             EXPECT_TRUE(qbtest::type("  "));
         },
         with({{"message", "  "}})},
        {"a coupon", [this] { tapCoupon(2); }, with({{"ticket_id", "33"}})},
        {"a dropped coupon",
         [this] {
             auto list = couponList();
             // Both taps run in order; the second drops the coupon again, so no `ticket_id` is
             // sent.
             tapCoupon(*list, 2), tapCoupon(*list, 2);
         },
         base},
    };
    for (const auto& c : cases) {
        auto page = open();
        c.choices();
        auto before = orders().size();
        submit();
        ASSERT_EQ(orders().size(), before + 1) << c.name;
        auto fields = orders().back().fields;
        fields.erase("sign");
        EXPECT_EQ(json(fields), c.fields) << c.name;
        shell->popToRootViewController(false);
    }
    // A page opened with an act id also sends it as `act_ticket` on the order.
    auto page = open(answer(), "55");
    submit();
    EXPECT_EQ(app.server().lastRequestTo("order/add").field("act_ticket"), "55");
}

// The customer chooses on the screen, page by page, and taps "提交订单": the request carries every
// choice, the delivery time exactly as the payment and delivery row showed it.
TEST_F(CreateOrder, ChoicesMadeOnTheScreenGoOutWithTheOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> chooserTaps;
        const char* pickedDate;
        const char* coupon;
        const char* remark;
        const char* shown;
        json fields;
    };
    // The first case sends the second coupon, id "32". In the second, the wallet is tapped and
    // then cash on delivery, so pay type "40" goes out and a picked date replaces "今天". In the
    // third, pick-up after a slot clears the booked time back to a single space.
    const std::vector<Case> cases = {
        {"a slot today, the wallet, a coupon and a remark",
         {"支付宝支付", "预约送货", "10:00-11:00"},
         nullptr,
         "满减券2",
         "少放辣 ",
         "今天 10:00-11:00",
         {{"book_time", "今天 10:00-11:00"},
          {"address_id", "12"},
          {"shop_id", "101"},
          {"cart_ids", "7,9,12"},
          {"deliver_type", "0"},
          {"pay_type", "20"},
          {"act_ticket", "55"},
          {"message", "少放辣 "},
          {"ticket_id", "32"}}},
        {"a slot on a picked day, cash on delivery",
         {"支付宝支付", "货到付款", "预约送货", "2026-12-14(点击选择日期)", "09:00-10:00"},
         "2026-12-17",
         nullptr,
         nullptr,
         "2026-12-17 09:00-10:00",
         {{"book_time", "2026-12-17 09:00-10:00"},
          {"address_id", "12"},
          {"shop_id", "101"},
          {"cart_ids", "7,9,12"},
          {"deliver_type", "0"},
          {"pay_type", "40"},
          {"act_ticket", "55"}}},
        {"pick-up after a slot",
         {"预约送货", "10:00-11:00", "到店自提"},
         nullptr,
         nullptr,
         nullptr,
         "到店自提",
         {{"book_time", " "},
          {"address_id", "12"},
          {"shop_id", "101"},
          {"cart_ids", "7,9,12"},
          {"deliver_type", "1"},
          {"pay_type", "40"},
          {"act_ticket", "55"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = open(answer(), "55");
        openRow(*payRow());
        for (const auto& choice : c.chooserTaps) {
            EXPECT_TRUE(qbtest::tap(choice)) << choice;
            app.advance(1);
        }
        if (c.pickedDate) {
            auto sheet = shown<DatePick>();
            ASSERT_TRUE(sheet);
            // The date is parsed in the same "yyyy-MM-dd" form that the chooser's date label uses.
            sheet->dateDick()->pickDate(*kit::parseDate(c.pickedDate, "yyyy-MM-dd"));
            EXPECT_TRUE(qbtest::tap("确定"));
            app.advance(1);
        }
        closePage();
        // The delivery text on the row must match the `book_time` that is sent.
        EXPECT_EQ(payRow()->dateLabel()->text(), c.shown);
        // The pay label follows the expected pay type: "20" shows the wallet, and anything else
        // shows cash on delivery.
        EXPECT_EQ(payRow()->payLabel()->text(), c.fields["pay_type"] == "20" ? "支付宝支付" : "货到付款");
        if (c.coupon) {
            openRow(*shown<CouponsCell>());
            EXPECT_TRUE(qbtest::tap(c.coupon));
            auto host = std::dynamic_pointer_cast<OrderCouponController>(shell->topViewController());
            ASSERT_TRUE(host);
            EXPECT_TRUE(qbtest::tap(*host->backButton()));
            app.advance(1);
            EXPECT_EQ(couponRow(), c.coupon);
        }
        if (c.remark) {
            EXPECT_TRUE(qbtest::tap(RemarksCell::kPlaceholder));
            EXPECT_TRUE(qbtest::type(c.remark));
        }
        auto before = orders().size();
        // Submits by the title on the screen, not the fixture's `submit`, so that an assertion
        // failure stops the case here.
        EXPECT_TRUE(qbtest::tap(SubmitOrderView::kSubmitTitle));
        ASSERT_TRUE(app.waitForRequests());
        ASSERT_EQ(orders().size(), before + 1);
        auto fields = orders().back().fields;
        fields.erase("sign");
        EXPECT_EQ(json(fields), c.fields);
        shell->popToRootViewController(false);
        app.advance(5);  // the server's refusal of the made-up lines goes off the screen
    }
}

// The coupon the customer chose stays chosen, counted and sent while the delivery way and time change.
TEST_F(CreateOrder, TheChosenCouponStaysWhenTheDeliveryChanges) {
    auto confirmation = answer();
    // The second coupon is set to 5, so choosing it gives a discount of 3 + 5 = 8.
    confirmation["ticket_list"][1]["discount_price"] = "5";
    auto page = open(confirmation);
    openRow(*shown<CouponsCell>());
    EXPECT_TRUE(qbtest::tap("满减券2"));
    auto host = std::dynamic_pointer_cast<OrderCouponController>(shell->topViewController());
    ASSERT_TRUE(host);
    EXPECT_TRUE(qbtest::tap(*host->backButton()));
    app.advance(1);
    struct Step {
        std::vector<std::string> chooserTaps;
        const char* delivery;
        std::vector<std::string> summary;
    };
    // Pick-up gives 45.50 − 8.00 = 37.50 with no fee; a slot or instant delivery gives 45.50 +
    // 5.00 − 8.00 = 42.50.
    const std::vector<Step> steps = {
        {{"到店自提"}, "到店自提", {"45.50元", "-￥0.00元", "-￥8.00元", "￥37.50元", "共6件"}},
        {{"预约送货", "10:00-11:00"},
         "今天 10:00-11:00",
         {"45.50元", "￥5.00元", "-￥8.00元", "￥42.50元", "共6件"}},
        {{"即时送货"}, "今天 即时送货", {"45.50元", "￥5.00元", "-￥8.00元", "￥42.50元", "共6件"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.delivery);
        openRow(*payRow());
        for (const auto& choice : step.chooserTaps) {
            EXPECT_TRUE(qbtest::tap(choice)) << choice;
            app.advance(1);
        }
        closePage();
        EXPECT_EQ(payRow()->dateLabel()->text(), step.delivery);
        EXPECT_EQ(couponRow(), "满减券2");
        EXPECT_EQ(summary(), step.summary);
    }
    auto list = couponList();
    ASSERT_EQ(list->canUserDataArray().size(), 3u);
    EXPECT_TRUE(list->canUserDataArray()[1]->isSelect) << "the list still marks it";
    submit();
    ASSERT_EQ(orders().size(), 1u);
    auto sent = orders()[0].fields;
    // The coupon chosen before the delivery changes goes out with its id.
    EXPECT_EQ(sent["ticket_id"], "32");
}

TEST_F(CreateOrder, APickUpOrderNeedsANameAndAPhone) {
    // Without an address id the page offers pick-up and asks for a name and a phone.
    setAddressId(std::nullopt);
    // The phone field is filled from this stored value when the page opens.
    kit::UserDefaults::standard().setObject("UserTelePhone", "13800138000");
    auto page = open();
    auto& form = *shown<PhoneAndNameCell>();
    EXPECT_EQ(form.phoneField()->text(), "13800138000");
    form.phoneField()->setText("");
    submit();
    EXPECT_TRUE(toastShown("请输入您的姓名"));
    // Only the name is reported while both fields are empty; the phone is reported after the name
    // is given.
    EXPECT_FALSE(toastShown("请输入您的电话")) << "one refusal at a time";
    form.nameField()->insertText("李四");
    submit();
    EXPECT_TRUE(toastShown("请输入您的电话"));
    EXPECT_TRUE(orders().empty());
    form.phoneField()->insertText("13900001111");
    submit();
    ASSERT_EQ(orders().size(), 1u);
    EXPECT_EQ(orders()[0].fields.at("user_name"), "李四");
    EXPECT_EQ(orders()[0].fields.at("telphone"), "13900001111");
    // A pick-up order sends address "0", delivery type "1" and the typed name and phone.
    EXPECT_EQ(orders()[0].fields.at("address_id"), "0");
    EXPECT_EQ(orders()[0].fields.at("deliver_type"), "1");
}

// Edits that would make the phone longer than 11 characters are refused and leave the text as it
// was.
TEST_F(CreateOrder, ThePhoneFieldNeverHoldsMoreThanElevenCharacters) {
    auto form = PhoneAndNameCell::make();
    auto& phone = *form->phoneField();
    phone.setText("1380013800");
    EXPECT_TRUE(phone.insertText("0"));
    EXPECT_FALSE(phone.insertText("1")) << "a twelfth digit";
    EXPECT_EQ(phone.text(), "13800138000");
    EXPECT_TRUE(phone.replaceCharacters({0, 11}, "13900001111")) << "typing over the number";
    phone.setText("138");
    // Three characters plus nine would make 12 and are refused; three plus eight make exactly 11
    // and are accepted.
    EXPECT_FALSE(phone.replaceCharacters({3, 0}, "001380000")) << "a paste that runs over";
    EXPECT_TRUE(phone.replaceCharacters({3, 0}, "00138000"));
    EXPECT_TRUE(form->nameField()->insertText(std::string(40, 'a'))) << "the name has no limit";
}

TEST_F(CreateOrder, ALineBreakInTheRemarkClosesTheKeyboardAndStays) {
    auto cell = RemarksCell::make();
    window->addSubview(cell);
    auto& remark = *cell->reMarkField();
    ASSERT_TRUE(remark.becomeFirstResponder());
    remark.insertText("带盒烟");
    // The return key reports true, ends editing and keeps the line break in the text.
    EXPECT_TRUE(remark.returnKey());
    EXPECT_FALSE(remark.isFirstResponder());
    EXPECT_EQ(remark.text(), "带盒烟\n");
}

// The remark has no length limit: a long one, typed key by key or pasted at once, in Chinese with
// Latin letters, digits and an emoji among them, stays whole in the box and goes out whole.
TEST_F(CreateOrder, ALongRemarkTypedOrPastedStaysWholeAndIsSentWhole) {
    // Thirteen pieces, cycled to build remarks of 500 or 5000 pieces, mixing multi-byte characters
    // with ASCII and an emoji.
    const char* const pieces[] = {"请", "带", "一", "包",    "口",   "香", "糖",
                                  "和", "2",  "瓶", "water", "🙂", "，"};
    // Builds the remark from the first `count` pieces, wrapping around the piece list.
    auto remarkOf = [&](std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) text += pieces[i % std::size(pieces)];
        return text;
    };
    struct Case {
        const char* how;
        std::size_t pieces;
        bool pasted;
    };
    for (auto c : {Case{"typed", 500, false}, Case{"pasted", 500, true}, Case{"pasted", 5000, true}}) {
        SCOPED_TRACE(std::string(c.how) + " " + std::to_string(c.pieces));
        auto page = open();
        auto remark = remarkOf(c.pieces);
        ASSERT_TRUE(qbtest::tap(RemarksCell::kPlaceholder));
        // A paste types the whole remark in one call; typing sends one piece per call.
        if (c.pasted)
            EXPECT_TRUE(qbtest::type(remark));
        else
            for (std::size_t i = 0; i < c.pieces; ++i)
                ASSERT_TRUE(qbtest::type(pieces[i % std::size(pieces)]));
        const auto& inBox = shown<RemarksCell>()->reMarkField()->text();
        // The texts are compared as bytes, and a mismatch reports both sizes.
        EXPECT_TRUE(inBox == remark) << inBox.size() << " bytes in the box, " << remark.size() << " typed";
        EXPECT_TRUE(qbtest::tap("提交订单"));
        ASSERT_TRUE(app.waitForRequests());
        ASSERT_FALSE(orders().empty());
        auto sent = orders().back().field("message");
        EXPECT_TRUE(sent == remark) << sent.size() << " bytes sent, " << remark.size() << " typed";
        shell->popToRootViewController(false);
        app.advance(5);  // the server's refusal of the made-up lines goes off the screen
    }
}

TEST_F(CreateOrder, OneOrderAtATime) {
    auto page = open();
    // A second submit while the first is in flight is ignored.
    page->submitOrder();
    page->submitOrder();
    EXPECT_TRUE(page->isSubmitting());
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_EQ(orders().size(), 1u) << "the double tap sends one order";

    using State = CreateOrderController::OrderState;
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        State after;
    };
    // Refusals return the page to Ready; a dropped connection leaves it in AnswerLost because no
    // answer arrived.
    const std::vector<Case> cases = {
        {"an error code", ScriptedAnswer::withError(30001, "购物车已变化"), State::Ready},
        {"an HTTP refusal", ScriptedAnswer::withStatus(413), State::Ready},
        {"null data", ScriptedAnswer::withEnvelope(0, nullptr), State::Ready},
        {"a dropped connection", ScriptedAnswer::droppingConnection(), State::AnswerLost},
    };
    for (const auto& c : cases) {
        // Returns to the page in case an earlier answer moved on, so each submit starts from the
        // order page.
        shell->popToViewController(page.get(), false);
        app.server().script("order/add", c.answer);
        auto before = orders().size();
        page->submitOrder();
        ASSERT_TRUE(app.waitForRequests());
        EXPECT_FALSE(page->isSubmitting()) << c.name;
        EXPECT_EQ(page->orderState(), c.after) << c.name;
        EXPECT_EQ(orders().size(), before + 1) << c.name;
        // None of these answers opens the success page.
        EXPECT_EQ(shell->topViewController(), page) << c.name << ": no success page";
        page->netWorkalways();
    }
    // The error case's message is shown as a toast.
    EXPECT_TRUE(toastShown("购物车已变化"));
}

// An HTTP refusal is an answer: the server's message (or the refusing status) shows, the page stays
// usable, and no overlay offers a reload that would only be refused again. A proxy's word that the
// server was not reached is a lost network.
TEST_F(CreateOrder, ARefusalIsShownAsARefusalNotAsALostNetwork) {
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        const char* toast;
    };
    // A 413 carrying the server's envelope shows its message. A 500 HTML page and a 404 with a
    // success code show the refusing status in the text. A 504 gateway time-out counts as a lost
    // network, so the overlay shows and no toast is checked.
    const std::vector<Case> cases = {
        {"the server's envelope",
         ScriptedAnswer::withStatus(413, R"({"code":10004,"data":{"msg":"请求内容过大"}})"), "请求内容过大"},
        {"a page of its own", ScriptedAnswer::withStatus(500, "<html>Internal Server Error</html>"),
         "服务器拒绝了请求(500)"},
        {"a success code under a refusing status", ScriptedAnswer::withStatus(404, R"({"code":0,"data":{}})"),
         "服务器拒绝了请求(404)"},
        {"a proxy's gateway time-out", ScriptedAnswer::withStatus(504, "<html>timeout</html>"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = open();
        app.advance(4);
        app.server().script("order/add", c.answer);
        submit();
        EXPECT_EQ(shell->topViewController(), page);
        // Only the network-loss case puts the no-network overlay up.
        EXPECT_EQ(page->noNetWorkView() == nullptr, c.toast != nullptr);
        if (c.toast) {
            app.advance(0.5);  // the loading HUD fades out
            EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
            EXPECT_EQ(page->orderState(), CreateOrderController::OrderState::Ready);
        }
        shell->popToRootViewController(false);
    }
}

// After an order is placed, a favourite shop id that is present and non-zero brings up the
// favourite prompt before the success page.
TEST_F(CreateOrder, APlacedOrderOffersTheFavouriteThenTheSuccessPage) {
    struct Case {
        const char* name;
        json vshop;
        const char* button;
        bool favourite;
    };
    // A vshop id of 0 or none gives no prompt. The number 12 and the text "12" both prompt; only
    // "立即收藏" sends the favourite request.
    const std::vector<Case> cases = {
        {"no favourite shop", 0, nullptr, false},
        {"none named", nullptr, nullptr, false},
        {"not now", 12, "暂不收藏", false},
        {"keep it", "12", "立即收藏", true},
    };
    for (const auto& c : cases) {
        auto page = open();
        // The numeric order number is expected on the success page as its decimal text.
        json placed{{"order_no", 2026121400017},
                    {"share", {{"title", "分享"}, {"content", "红包"}, {"url", "http://x/a"}}}};
        if (!c.vshop.is_null()) placed["vshop_id"] = c.vshop;
        app.server().script("order/add", ScriptedAnswer::withEnvelope(0, placed));
        auto favourites = app.server().requestsTo("shop/favorite_add").size();
        submit();
        if (c.button) {
            ASSERT_TRUE(alert()) << c.name;
            EXPECT_EQ(alert()->title(), "建议收藏店铺，方便您下次继续下单");
            // While the prompt is up the order page is still on top.
            EXPECT_EQ(shell->topViewController(), page) << c.name;
            alert()->clickButtonWithTitle(c.button);
        }
        auto success = std::dynamic_pointer_cast<OrderSucessController>(shell->topViewController());
        // The success page is on top whether or not the favourite request has finished.
        ASSERT_TRUE(success) << c.name << ": opened without waiting for the favourite";
        EXPECT_EQ(success->orderNo(), "2026121400017") << c.name;
        ASSERT_TRUE(success->shareDic()) << c.name;
        EXPECT_EQ(success->shareDic()->at("url"), "http://x/a");
        EXPECT_FALSE(shell->isNavigationBarHidden());
        ASSERT_TRUE(app.waitForRequests());
        auto sent = app.server().requestsTo("shop/favorite_add");
        // The favourite request is counted against the number made before this case.
        ASSERT_EQ(sent.size() - favourites, c.favourite ? 1u : 0u) << c.name;
        if (c.favourite) {
            EXPECT_EQ(sent.back().field("shop_id"), "12");
        }
        shell->popToRootViewController(false);
    }
}

// A failed confirmation leaves the page in place, and only a dropped connection offers a reload.
TEST_F(CreateOrder, AFailedConfirmationLeavesThePageAndReloadResends) {
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        bool overlay;
    };
    const std::vector<Case> cases = {
        {"an error code", ScriptedAnswer::withError(30002, "店铺已打烊"), false},
        {"null data", ScriptedAnswer::withEnvelope(0, nullptr), false},
        {"a list", ScriptedAnswer::withEnvelope(0, json::array({1, 2})), false},
        {"a dropped connection", ScriptedAnswer::droppingConnection(), true},
    };
    bool refusalShown = false;
    for (const auto& c : cases) {
        app.server().script("order/confirm", c.answer);
        auto page = open(std::nullopt);
        // The error code's message must appear as a toast in at least one case.
        refusalShown = refusalShown || toastShown("店铺已打烊");
        EXPECT_EQ(bar(), "应付金额：") << c.name;
        EXPECT_EQ(page->noNetWorkView() != nullptr, c.overlay) << c.name;
        // Under the no-network overlay no finger reaches the row: the chooser is opened directly there.
        if (c.overlay)
            page->didSelectRow(*firstShown<kit::TableView>(*page->view()),
                               {0, CreateOrderController::PayRow});
        else
            openRow(*payRow());
        app.advance(1);
        auto chooser = shown<SelectTimeView>();
        ASSERT_TRUE(chooser) << c.name;
        // With no priced answer the chooser has no slots for tomorrow.
        EXPECT_TRUE(chooser->tomorrowArray().empty()) << c.name;
        closePage();
        if (c.overlay) {
            ASSERT_TRUE(page->noNetWorkView()) << c.name;
            app.server().script("order/confirm", ScriptedAnswer::withEnvelope(0, answer()));
            auto sent = app.server().requestsTo("order/confirm").size();
            // The reload button is the overlay's last subview.
            auto reload = std::dynamic_pointer_cast<kit::Button>(page->noNetWorkView()->subviews().back());
            ASSERT_TRUE(reload);
            EXPECT_EQ(reload->currentTitle(), "重新加载");
            reload->sendActions(kit::ControlEvent::TouchUpInside);
            ASSERT_TRUE(app.waitForRequests());
            EXPECT_EQ(app.server().requestsTo("order/confirm").size(), sent + 1);
            EXPECT_FALSE(page->noNetWorkView());
            // A successful reload removes the overlay and prices the order at 47.50.
            EXPECT_EQ(bar(), "应付金额：￥47.50 ");
        }
        shell->popToRootViewController(false);
    }
    EXPECT_TRUE(refusalShown);
}

// The session's address can change while the page is open (a new login loads the last address, the
// home page's move prompt chooses another); row 0 draws the current one, and both calls go to it,
// not to the address the page was built with.
TEST_F(CreateOrder, BothCallsGoToTheCurrentAddress) {
    // The first confirmation is lost, so the page waits under the overlay with the address it
    // sent, "12".
    app.server().script("order/confirm", ScriptedAnswer::droppingConnection());
    auto page = open(std::nullopt);
    ASSERT_TRUE(page->noNetWorkView());
    EXPECT_EQ(app.server().lastRequestTo("order/confirm").field("address_id"), "12");

    setAddressId("15");
    app.server().script("order/confirm", ScriptedAnswer::withEnvelope(0, answer()));
    auto reload = std::dynamic_pointer_cast<kit::Button>(page->noNetWorkView()->subviews().back());
    ASSERT_TRUE(reload);
    EXPECT_TRUE(qbtest::tap(*reload));
    ASSERT_TRUE(app.waitForRequests());
    // The reload reads the session's address again and sends "15".
    EXPECT_EQ(app.server().lastRequestTo("order/confirm").field("address_id"), "15");

    setAddressId("16");
    submit();
    ASSERT_EQ(orders().size(), 1u);
    EXPECT_EQ(orders().back().field("address_id"), "16");
    // A delivery order carries no consignee name; the address supplies it.
    EXPECT_EQ(orders().back().fields.count("user_name"), 0u) << "the consignee is the address's";
}

TEST_F(CreateOrder, BackReturnsToTheCartThatOpenedIt) {
    auto page = open();
    // The bar picture with the title, the first picture of the page.
    auto header = firstShown<kit::ImageView>(*page->view());
    ASSERT_TRUE(header);
    EXPECT_EQ(header->frame(), kit::Rect(0, 0, 375, 64));
    EXPECT_EQ(header->superview(), page->view().get());
    // The bar's back control is its last subview.
    auto headerBack = std::dynamic_pointer_cast<kit::Button>(header->subviews().back());
    ASSERT_TRUE(headerBack);
    openRow(*payRow());
    EXPECT_TRUE(std::dynamic_pointer_cast<SelectTimeController>(shell->topViewController()));
    closePage();
    headerBack->sendActions(kit::ControlEvent::TouchUpInside);
    app.advance(1);
    // Back returns to the cart that was pushed below the page.
    EXPECT_EQ(shell->topViewController(), cart);

    auto alone = std::make_shared<CreateOrderController>();
    shell->setViewControllers({root, alone});
    // With only the root below, `back` leaves the page on top.
    alone->back();
    EXPECT_EQ(shell->topViewController(), alone) << "no cart below: nothing happens";
}

// The order page, its chooser and its coupon list as the host draws them; with QB_ORDER_SHOTS set to
// a folder the three pictures are written there.
TEST_F(CreateOrder, DrawsThePageAndItsChoosers) {
    auto page = open();
    auto shoot = [&](const char* name) {
        app.advance(1);
        // A 375×667 canvas at scale 2, cleared to black before the application draws into it.
        kit::CairoCanvas canvas({375, 667}, 2);
        canvas.clear(kit::Color::black());
        kit::Application::shared().draw(canvas);
        // Pictures are written only when the variable names a folder; otherwise drawing alone is
        // exercised.
        if (const char* folder = std::getenv("QB_ORDER_SHOTS")) {
            EXPECT_TRUE(canvas.writePNG(std::string(folder) + "/" + name + ".png"));
        }
    };
    // A coupon is chosen first so the order picture shows a discount.
    tapCoupon(0);
    shoot("order");
    openRow(*payRow());
    EXPECT_TRUE(qbtest::tap("预约送货"));
    app.advance(1);
    // Tapping the date label opens the date sheet before a slot is chosen.
    EXPECT_TRUE(qbtest::tap("2026-12-14(点击选择日期)"));
    app.advance(1);
    EXPECT_TRUE(qbtest::tap("10:00-11:00"));
    shoot("chooser");
    closePage();
    openRow(*shown<CouponsCell>());
    shoot("coupons");
    EXPECT_TRUE(std::dynamic_pointer_cast<OrderCouponController>(shell->topViewController()));
}

}  // namespace
}  // namespace qb
