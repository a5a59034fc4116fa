/*
 * Drives the shopping-cart page against the demo server through the CartFixture window. Each test
 * seeds the cart with addToCart or scripts the server's answer to "cart/get_info" and other paths.
 * It then opens a ShoppingCartController with open() and waits for its requests before reading the
 * table's sections, row heights, cells, toasts and alerts. The server, the session and
 * User::shareInstance() are shared across every step of a test. So a stored last shop, delivery
 * address or per-shop activity choice set early changes what later loads send and show. Looping
 * tests open a fresh page on the same stack for each case.
 */
#include <gtest/gtest.h>

#include "client/cart/ShoppingCartController.h"
#include "client/catalog/ShopDetailController.h"
#include "client/data/AddressModel.h"
#include "client/data/ServerValue.h"
#include "client/location/ShopAddressSelectController.h"
#include "tests/client/cart/CartFixture.h"

namespace qb {
namespace {

using demo::ScriptedAnswer;
using nlohmann::json;

// Page-level helpers over CartFixture that read the controller through its own data-source
// methods, the same calls the table makes, so heights and cells are the ones it would draw.
class CartPage : public CartFixture {
protected:
    // A cart page pushed for the shop (none: the session's or the server's choice), loaded.
    std::shared_ptr<ShoppingCartController> open(const std::string& shopId = {}) {
        // The shop id is set before the push because pushing starts the cart load, and the first
        // test reads that id back from the request the push sent.
        auto page = std::make_shared<ShoppingCartController>();
        page->setIsShowHiddenBu(true);
        page->setShop_id(shopId);
        shell->pushViewController(page, false);
        // EXPECT rather than ASSERT, since gtest's fatal assertions only compile in functions
        // returning void; a missed wait is still reported and the page is still returned.
        EXPECT_TRUE(app.waitForRequests());
        return page;
    }
    static kit::TableView& table(ShoppingCartController& page) { return *page.tableView(); }
    // A row the page gives no height for reads as -1, so it fails every check against a real
    // height instead of passing as 0.
    static double height(ShoppingCartController& page, int section, int row) {
        return page.heightForRow(table(page), {section, row}).value_or(-1);
    }
    // Counts as shown only when the view exists and is not hidden; a page that never built the
    // empty state reads as not shown.
    static bool emptyShown(ShoppingCartController& page) {
        return page.emptyImageView() && !page.emptyImageView()->isHidden();
    }
    // Renders each line as goods id and count text, e.g. goods 1001 holding "2" gives "1001:2", so
    // a test can compare order and counts in one vector.
    static std::vector<std::string> counts(const ShopCarModel::Lines& lines) {
        std::vector<std::string> shown;
        for (const auto& line : lines)
            shown.push_back(std::to_string(line->goods_id) + ":" + line->count.text);
        return shown;
    }
    // The totals row as the table draws it, below the plain lines (scrolled to when need be).
    static ShopCarAccount& totalsRow(ShoppingCartController& page) {
        int rows = table(page).numberOfRows(ShoppingCartController::PlainSection);
        page.cellForRow(table(page), {ShoppingCartController::PlainSection, rows - 1});
        return *page.shopAccountCell();
    }
    // A fatal assertion here only leaves this helper, not the calling test, so the caller keeps
    // running after a missing row.
    void tapCoupon(ShoppingCartController& page) {
        auto row = table(page).cellForRow({ShoppingCartController::CouponSection, 0});
        ASSERT_TRUE(row) << "the coupon row shows";
        EXPECT_TRUE(qbtest::tap(*row));
        ASSERT_TRUE(app.waitForRequests());
    }
};

// Sent shop id: the page's own wins over the last shop, which wins over nothing; an empty last
// shop behaves like none.
TEST_F(CartPage, AsksForItsShopElseTheLastShopElseWithoutFields) {
    struct Case {
        const char* name;
        std::string shopId;
        std::optional<std::string> lastShopId;
        std::optional<std::string> sent;
    };
    const std::vector<Case> cases = {
        {"its own shop", "101", "104", "101"},
        {"the last shop", "", "104", "104"},
        {"an empty last shop", "", "", std::nullopt},
        {"none", "", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // Restored before each case so the last shop set by the case before is not what this case
        // sends.
        User::shareInstance().restore();
        if (c.lastShopId) User::shareInstance().setLastShopId(*c.lastShopId);
        open(c.shopId);
        auto fields = app.server().lastRequestTo("cart/get_info").fields;
        if (c.sent)
            EXPECT_EQ(fields.at("shop_id"), *c.sent) << c.name;
        else
            EXPECT_TRUE(fields.empty()) << c.name << ": no fields, no signature";
    }
}

// Data of null gives no model at all, unlike other non-object data, which still gives an empty
// cart further down.
TEST_F(CartPage, NullDataShowsTheEmptyStateBelowTheAddressRow) {
    app.server().script("cart/get_info", ScriptedAnswer::withEnvelope(0, nullptr));
    auto page = open("101");
    EXPECT_FALSE(page->dataModel());
    EXPECT_TRUE(emptyShown(*page));
    // With no delivery address the empty state sits at the same fixed 128 the choose-row cases
    // below expect.
    EXPECT_EQ(page->emptyImageView()->frame().minY(), 128)
        << "no delivery address: under the no-consignee row";
    EXPECT_FALSE(table(*page).isScrollEnabled());
}

// The empty state starts at the address row's last laid-out height + 54 only while the delivery
// address names a consignee: a located point without one shows the 64-point "choose" row instead,
// and the empty state starts under that row, never over it.
TEST_F(CartPage, TheEmptyStateStartsUnderTheAddressRowOnlyForAnAddressWithAConsignee) {
    // A full consignee, so the address row is the laid-out one whose height the empty state
    // follows.
    auto consignee = AddressModel::initWithDictionary(nlohmann::json{{"addressid", "3"},
                                                                     {"username", "张三"},
                                                                     {"phone", "13800000000"},
                                                                     {"district", "东城区"},
                                                                     {"address", "王府井大街1号"}});
    User::shareInstance().setAddressModel(consignee);
    // Three answers of null data: one for the open and one for each reload.
    app.server().script("cart/get_info", ScriptedAnswer::withEnvelope(0, nullptr), 3);
    auto page = open("101");
    // Laying the table out first gives the address cell a height before the load places the empty
    // state from it.
    auto reload = [&] {
        table(*page).layoutIfNeeded();
        page->requestData();
        ASSERT_TRUE(app.waitForRequests());
    };
    reload();
    double rowHeight = page->addressCell()->height();
    ASSERT_GT(rowHeight, 0);
    // E.g. an address row laid out at 90 points puts the empty state at 144.
    EXPECT_NEAR(page->emptyImageView()->frame().minY(), rowHeight + 54, 1e-3);

    // Only a district, no consignee: the page now shows the choose row while addressCell still
    // holds the old height.
    User::shareInstance().setAddressModel(
        AddressModel::initWithDictionary(nlohmann::json{{"district", "天安门广场"}}));
    reload();
    EXPECT_TRUE(emptyShown(*page));
    EXPECT_NEAR(page->emptyImageView()->frame().minY(), 128, 1e-3)
        << "below the 请选择收货地址 row, not the old address row";
}

// Without the fixed start the empty state would sit at 0 + 54 = 54, over the bar and the 64-point
// choose row; it must be at 128.
TEST_F(CartPage, APointWithoutConsigneeLeavesTheBarAndTheChooseRowUncovered) {
    // No address row was ever laid out: the stored height is still 0.
    User::shareInstance().setAddressModel(
        AddressModel::initWithDictionary(nlohmann::json{{"district", "天安门广场"}}));
    app.server().script("cart/get_info", ScriptedAnswer::withEnvelope(0, nullptr));
    auto page = open("101");
    ASSERT_TRUE(emptyShown(*page));
    EXPECT_NEAR(page->emptyImageView()->frame().minY(), 128, 1e-3);
}

// The empty-cart picture and "去逛逛" stand one under the other, whole, wherever the state starts.
TEST_F(CartPage, TheEmptyPictureStandsAboveItsButtonOnTheScreen) {
    // Two null answers, one for each page opened in the loop.
    app.server().script("cart/get_info", ScriptedAnswer::withEnvelope(0, nullptr), 2);
    for (bool withAddress : {false, true}) {
        User::shareInstance().setAddressModel(
            withAddress ? AddressModel::initWithDictionary(nlohmann::json{
                              {"username", "张三"}, {"district", "东城区"}, {"address", "王府井大街1号"}})
                        : nullptr);
        auto page = open("101");
        ASSERT_TRUE(emptyShown(*page));
        std::shared_ptr<kit::View> picture, button;
        // The picture is any image view child (the last one found) and the button is the child
        // titled kEmptyButtonTitle.
        for (auto& part : page->emptyImageView()->subviews()) {
            if (std::dynamic_pointer_cast<kit::ImageView>(part)) picture = part;
            if (auto b = std::dynamic_pointer_cast<kit::Button>(part);
                b && b->currentTitle() == ShoppingCartController::kEmptyButtonTitle)
                button = part;
        }
        ASSERT_TRUE(picture && button);
        // Rects converted with a null target so both compare in the same space as the window
        // bounds checked below.
        kit::Rect shownPicture = picture->convertRect(picture->bounds(), nullptr);
        kit::Rect shownButton = button->convertRect(button->bounds(), nullptr);
        EXPECT_EQ(shownPicture.size, (kit::Size{180, 180}));
        EXPECT_GE(shownPicture.minY(), page->emptyImageView()->frame().minY()) << withAddress;
        EXPECT_LE(shownPicture.maxY(), shownButton.minY())
            << "the picture ends above the button; address " << withAddress;
        EXPECT_LE(shownButton.maxY(), window->bounds().height()) << withAddress;
        // Back to the root so the next round pushes its page onto the same short stack.
        shell->popToRootViewController(false);
    }
}

// An array, a string or a number as data each make an empty model, so the page shows a cart with
// no lines and zero totals rather than the empty state.
TEST_F(CartPage, DataOfAnyOtherKindIsACartWithoutLines) {
    for (const json& data : {json::array({1}), json("cart"), json(5)}) {
        app.server().script("cart/get_info", ScriptedAnswer::withEnvelope(0, data));
        auto page = open("101");
        ASSERT_TRUE(page->dataModel()) << data.dump();
        EXPECT_FALSE(emptyShown(*page)) << data.dump();
        EXPECT_TRUE(page->dataModel()->hasGifArray.empty());
        EXPECT_TRUE(page->dataModel()->notGiftArray.empty());
        EXPECT_EQ(page->shopAccountCell()->totalCents(), 0);
    }
}

// An object with no goods_list still builds the shop, note and totals sections: three sections,
// one row in the second, two in the third.
TEST_F(CartPage, AnObjectWithoutLinesIsAFilledCartWithZeroTotals) {
    app.server().script("cart/get_info",
                        ScriptedAnswer::withEnvelope(
                            0, json{{"shop_id", "101"}, {"shop_name", "王府井零食铺"}, {"act_status", 0}}));
    auto page = open("101");
    ASSERT_TRUE(page->dataModel());
    EXPECT_FALSE(emptyShown(*page));
    EXPECT_EQ(table(*page).numberOfSections(), 3);
    EXPECT_EQ(table(*page).numberOfRows(1), 1);
    EXPECT_EQ(table(*page).numberOfRows(2), 2);
    EXPECT_EQ(page->shopCell()->nameLabel()->text(), "王府井零食铺");
    // The note reads as for a shop without activity because act_status is 0.
    EXPECT_EQ(page->noteCell()->textLabel()->text(), "不享受优惠商品");
    EXPECT_EQ(height(*page, 2, 0), 0) << "the title hides without activity lines";
    EXPECT_EQ(page->shopAccountCell()->totalCents(), 0);
    EXPECT_EQ(page->shopAccountCell()->label(ShopCarAccount::Total::Amount).text(),
              "金额合计:         ￥0.00元");
}

// A price the money reader refuses, and a count, sum or product too large to hold, make their total
// read as 0: never a crash, never a wrapped-around total.
TEST_F(CartPage, TotalsThatCannotBeHeldShowAsZero) {
    // The largest signed 64-bit value, 2^63 − 1, sent as text.
    const json kHuge = "9223372036854775807";
    // Builds one goods line; a non-null gift makes it an activity line.
    auto line = [](int cartId, const json& count, const json& price, json gift = nullptr) {
        return json{{"cart_id", cartId},
                    {"goods_id", 1000 + cartId},
                    {"count", count},
                    {"price", price},
                    {"gift_new", std::move(gift)}};
    };
    struct Case {
        const char* name;
        json lines;
        std::vector<std::string> totals;  // goods, gifts, all, amount
    };
    const std::vector<Case> cases = {
        {"a price beyond the range",
         {line(1, 1, "1e30"), line(2, 2, "2.50")},
         {"3件", "0件", "3件", "￥0.00元"}},
        {"a price that is no number",
         {line(1, 1, "NaN"), line(2, 2, "2.50")},
         {"3件", "0件", "3件", "￥0.00元"}},
        {"a product beyond the range",
         {line(1, 2, "92233720368547758.07")},
         {"2件", "0件", "2件", "￥0.00元"}},
        {"the largest amount",
         {line(1, 1, "92233720368547758.07")},
         {"1件", "0件", "1件", "￥92233720368547758.07元"}},
        {"counts beyond the range",
         {line(1, kHuge, "0"), line(2, 1, "0")},
         {"0件", "0件", "0件", "￥0.00元"}},
        {"a count beyond any number",
         {line(1, "99999999999999999999", "0")},
         {"0件", "0件", "0件", "￥0.00元"}},
        {"goods and gifts beyond the range",
         {line(1, kHuge, "0", {{"goods_id", 9001}, {"count", kHuge}})},
         {"9223372036854775807件", "9223372036854775807件", "0件", "￥0.00元"}},
    };
    for (const auto& c : cases) {
        app.server().script("cart/get_info",
                            ScriptedAnswer::withEnvelope(
                                0, {{"shop_id", "101"}, {"act_status", 0}, {"goods_list", c.lines}}));
        auto page = open("101");
        std::vector<std::string> totals;
        // Keeps the text after the last space, e.g. "金额合计:         ￥0.00元" becomes "￥0.00元".
        for (const auto& label : totalsRow(*page).labels()) {
            auto text = label->text();
            totals.push_back(text.substr(text.rfind(' ') + 1));
        }
        EXPECT_EQ(totals, c.totals) << c.name;
    }
}

// The shop's stored choice is to decline, so the load merges each activity line into its plain
// part.
TEST_F(CartPage, DecliningLinesWhoseCountsCannotBeAddedLeavesZero) {
    User::shareInstance().isActSelectDic()["101"] = ShoppingCartController::kDeclineActivity;
    json gift = {{"goods_id", 9001}, {"count", 1}};
    // Cart 7 merges kHuge + 1, which overflows and leaves 0; cart 9 merges (kHuge − 1) + 1, which
    // is exactly kHuge and is kept.
    json lines = {{{"cart_id", 7},
                   {"goods_id", 1001},
                   {"count", "9223372036854775807"},
                   {"price", "2.50"},
                   {"gift_new", gift}},
                  {{"cart_id", 7}, {"goods_id", 1001}, {"count", "1"}, {"price", "2.50"}},
                  {{"cart_id", 9},
                   {"goods_id", 1002},
                   {"count", "9223372036854775806"},
                   {"price", "0"},
                   {"gift_new", gift}},
                  {{"cart_id", 9}, {"goods_id", 1002}, {"count", "1"}, {"price", "0"}}};
    app.server().script("cart/get_info",
                        ScriptedAnswer::withEnvelope(0, {{"shop_id", "101"},
                                                         {"act_status", 1},
                                                         {"act_ticket", {{"ticket_id", "5"}}},
                                                         {"goods_list", lines}}));
    auto page = open("101");
    EXPECT_TRUE(page->dataModel()->hasGifArray.empty());
    EXPECT_EQ(counts(page->dataModel()->notGiftArray),
              (std::vector<std::string>{"1001:0", "1002:9223372036854775807"}));
    // The goods total is 0 + kHuge, which still fits.
    EXPECT_EQ(totalsRow(*page).label(ShopCarAccount::Total::Goods).text(),
              "商品数量:         9223372036854775807件");
}

TEST_F(CartPage, AShopWithActivityShowsGiftLinesAndTheChosenCoupon) {
    // The demo server answers these three as an activity line of two carrying a gift plus one
    // plain line.
    addToCart("101", "1001", 3);  // in the activity: a pair with a gift and one more
    addToCart("101", "1003");     // not in it
    auto page = open("101");
    const auto& cart = *page->dataModel();
    EXPECT_EQ(counts(cart.hasGifArray), std::vector<std::string>{"1001:2"});
    EXPECT_EQ(counts(cart.notGiftArray), (std::vector<std::string>{"1001:1", "1003:1"}));
    // Four sections when activity lines exist; the heights below are for the activity row, the
    // gift block, the note title and the coupon.
    EXPECT_EQ(table(*page).numberOfSections(), 4);
    EXPECT_EQ(height(*page, 1, 0), 70);
    EXPECT_EQ(height(*page, 1, 1), 200);
    EXPECT_EQ(height(*page, 2, 0), 35);
    EXPECT_EQ(page->noteCell()->textLabel()->text(), "以下商品不参加活动");
    EXPECT_TRUE(page->isRecommendCoupon());
    ASSERT_TRUE(cart.act_ticket);
    EXPECT_TRUE(cart.act_ticket->isSelect);
    EXPECT_EQ(height(*page, 3, 0), 110);
    EXPECT_EQ(height(*page, 3, 1), 0) << "no note while the coupon is chosen";
    EXPECT_EQ(page->shopAccountCell()->label(ShopCarAccount::Total::Gifts).text(), "赠品数量:         1件");
}

TEST_F(CartPage, DecliningMergesTheLinesAndTakingAgainReloads) {
    addToCart("101", "1001", 3);
    auto page = open("101");
    tapCoupon(*page);
    const auto& cart = *page->dataModel();
    EXPECT_TRUE(cart.hasGifArray.empty());
    EXPECT_EQ(counts(cart.notGiftArray), std::vector<std::string>{"1001:3"});
    EXPECT_FALSE(cart.act_ticket->isSelect);
    EXPECT_TRUE(toastShown("您已放弃本店活动，赠品已取消"));
    EXPECT_EQ(page->actNoteCell()->textLabel()->text(), "您已放弃本店活动，赠品已取消");
    EXPECT_EQ(height(*page, 3, 1), 50);
    EXPECT_EQ(User::shareInstance().isActSelectDic().at("101"), ShoppingCartController::kDeclineActivity);

    // Counted before the reload, so the later +2 is this reload plus the one that taking the
    // coupon again triggers.
    auto loads = requestsTo("cart/get_info");
    page->requestData();
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_TRUE(page->dataModel()->hasGifArray.empty()) << "the choice outlives a reload";

    tapCoupon(*page);
    EXPECT_EQ(requestsTo("cart/get_info"), loads + 2);
    EXPECT_EQ(User::shareInstance().isActSelectDic().at("101"), ShoppingCartController::kTakeActivity);
    EXPECT_EQ(counts(page->dataModel()->hasGifArray), std::vector<std::string>{"1001:2"});
    EXPECT_TRUE(page->dataModel()->act_ticket->isSelect);
}

// Declining in shop 101 leaves shop 105's coupon chosen and its gift line in place; 101 stays
// declined after its own reload.
TEST_F(CartPage, TheChoiceIsPerShop) {
    addToCart("101", "1001", 2);
    addToCart("105", "1037", 2);
    auto first = open("101");
    tapCoupon(*first);
    auto second = open("105");
    EXPECT_TRUE(second->dataModel()->act_ticket->isSelect);
    EXPECT_EQ(second->dataModel()->hasGifArray.size(), 1u);
    first->requestData();
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_FALSE(first->dataModel()->act_ticket->isSelect);
}

// With only non-activity goods the coupon is not recommended, and tapping it only toasts the rule;
// nothing is stored for the shop.
TEST_F(CartPage, ACouponWithoutActivityLinesOnlyExplainsItself) {
    addToCart("101", "1003");
    auto page = open("101");
    ASSERT_TRUE(page->dataModel()->act_ticket);
    EXPECT_FALSE(page->isRecommendCoupon());
    EXPECT_FALSE(page->dataModel()->act_ticket->isSelect);
    tapCoupon(*page);
    EXPECT_TRUE(toastShown("购买活动商品即可使用活动券：满80元减10元"))
        << "it says how, never that it is used";
    EXPECT_FALSE(page->dataModel()->act_ticket->isSelect);
    EXPECT_EQ(User::shareInstance().isActSelectDic().count("101"), 0u);
}

// Shop 102 has an activity but no coupon: the coupon row has height 0 and the 50-point note row
// shows the activity's own text.
TEST_F(CartPage, AnActivityWithoutCouponHidesTheCouponRow) {
    addToCart("102", "1004", 2);
    auto page = open("102");
    EXPECT_EQ(table(*page).numberOfSections(), 4);
    EXPECT_EQ(height(*page, 3, 0), 0);
    EXPECT_EQ(height(*page, 3, 1), 50);
    EXPECT_EQ(page->actNoteCell()->textLabel()->text(), "辣味零食每满2件赠1瓶酸梅汤");
}

// The shop delete button asks first (alert tag 1000); the page empties and drops its model only
// when "cart/del" succeeds, and keeps the cart when it is refused or the connection drops.
TEST_F(CartPage, TheWholeShopGoesOnlyOnceTheServerTookIt) {
    struct Case {
        const char* name;
        std::optional<ScriptedAnswer> scripted;
        bool emptied;
    };
    const std::vector<Case> cases = {
        {"answered", std::nullopt, true},
        {"refused", ScriptedAnswer::withError(10002, "删除失败"), false},
        {"failed", ScriptedAnswer::droppingConnection(), false},
    };
    for (const auto& c : cases) {
        // Each round adds goods again and opens a new page, since the answered round really
        // deletes the shop's cart on the server.
        addToCart("101", "1003");
        auto page = open("101");
        if (c.scripted) app.server().script("cart/del", *c.scripted);
        EXPECT_TRUE(qbtest::tap(*page->shopCell()->deleteButton()));
        ASSERT_TRUE(alert()) << c.name;
        EXPECT_EQ(alert()->title(), "确定删除这家店的商品?");
        EXPECT_EQ(alert()->tag(), 1000);
        EXPECT_FALSE(emptyShown(*page)) << c.name << ": nothing before the answer";
        alert()->clickButtonWithTitle("确定");
        ASSERT_TRUE(app.waitForRequests());
        EXPECT_EQ(app.server().lastRequestTo("cart/del").field("shop_id"), "101") << c.name;
        EXPECT_EQ(emptyShown(*page), c.emptied) << c.name;
        EXPECT_EQ(page->dataModel() == nullptr, c.emptied) << c.name;
    }
    // The refused round's message stays among the toasts.
    EXPECT_TRUE(toastShown("删除失败"));
}

// An error answer or a dropped connection keeps the very same model object; only the dropped one
// shows the no-network overlay, whose last subview is its reload button.
TEST_F(CartPage, AFailedLoadKeepsTheCartAndTheOverlayReloads) {
    addToCart("101", "1003");
    auto page = open("101");
    auto shown = page->dataModel();
    app.server().script("cart/get_info", ScriptedAnswer::withError(10002, "出错了"));
    page->requestData();
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_EQ(page->dataModel(), shown);
    EXPECT_TRUE(toastShown("出错了"));

    app.server().script("cart/get_info", ScriptedAnswer::droppingConnection());
    page->requestData();
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_EQ(page->dataModel(), shown);
    ASSERT_TRUE(page->noNetWorkView());
    auto loads = requestsTo("cart/get_info");
    auto reload = std::dynamic_pointer_cast<kit::Button>(page->noNetWorkView()->subviews().back());
    ASSERT_TRUE(reload);
    EXPECT_TRUE(qbtest::tap(*reload));
    ASSERT_TRUE(app.waitForRequests());
    // One tap gives exactly one more load, and its answer replaces the model.
    EXPECT_EQ(requestsTo("cart/get_info"), loads + 1);
    EXPECT_NE(page->dataModel(), shown) << "a new answer";
}

// The page is never pushed and is released while the 200 ms answer is pending; the weak pointer
// expiring at once shows the request did not keep the page alive, and the late answer brings no
// further request.
TEST_F(CartPage, AnAnswerAfterThePageHasGoneIsDropped) {
    addToCart("101", "1003");
    app.server().script("cart/get_info", ScriptedAnswer::delayedBy(std::chrono::milliseconds(200)));
    auto page = std::make_shared<ShoppingCartController>();
    page->setShop_id("101");
    page->requestData();
    std::weak_ptr<ShoppingCartController> gone = page;
    page.reset();
    EXPECT_TRUE(gone.expired());
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_EQ(requestsTo("cart/get_info"), 1u);
}

// The plus button sends "cart/edit" with the new count (2 becomes 3), then reloads; the two waits
// cover the edit and the reload that follows it.
TEST_F(CartPage, ARowsChangeGoesToTheServerAndReloads) {
    addToCart("101", "1003", 2);
    auto page = open("101");
    auto loads = requestsTo("cart/get_info");
    auto row = std::dynamic_pointer_cast<ShopCarCell>(page->cellForRow(table(*page), {2, 1}));
    ASSERT_TRUE(row);
    row->addview()->buEvent(*row->addview()->plusButton());
    ASSERT_TRUE(app.waitForRequests());
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_EQ(app.server().lastRequestTo("cart/edit").field("count"), "3");
    EXPECT_EQ(requestsTo("cart/get_info"), loads + 1);
    EXPECT_EQ(counts(page->dataModel()->notGiftArray), std::vector<std::string>{"1003:3"});
}

// Goods 1001 totals kHuge + 1, which cannot be held, so neither stepper button may send an edit or
// a delete.
TEST_F(CartPage, AStepperSendsNothingForGoodsWhoseCountCannotBeHeld) {
    json lines = {{{"cart_id", 7},
                   {"goods_id", 1001},
                   {"count", "9223372036854775807"},
                   {"price", "2.50"},
                   {"gift_new", {{"goods_id", 9001}, {"count", 1}}}},
                  {{"cart_id", 7}, {"goods_id", 1001}, {"count", "1"}, {"price", "2.50"}}};
    app.server().script(
        "cart/get_info",
        ScriptedAnswer::withEnvelope(0, {{"shop_id", "101"}, {"act_status", 0}, {"goods_list", lines}}));
    auto page = open("101");
    auto row = std::dynamic_pointer_cast<ShopCarCell>(page->cellForRow(table(*page), {2, 1}));
    ASSERT_TRUE(row);
    ASSERT_EQ(row->addview()->numLabel()->text(), "1");
    // Minus at 1 is tried as well, where the stepper would otherwise offer to delete.
    for (auto* button : {row->addview()->plusButton().get(), row->addview()->minusButton().get()}) {
        row->addview()->buEvent(*button);
        ASSERT_TRUE(app.waitForRequests());
    }
    EXPECT_EQ(requestsTo("cart/edit") + requestsTo("cart/del"), 0u);
    EXPECT_TRUE(toastShown("商品数最多99个"));
    EXPECT_TRUE(kit::Alert::visibleAlerts().empty()) << "no offer to delete";
}

// The address row is 64 points without a consignee; choosing an address stores it on the user and
// swaps that row for addressCell.
TEST_F(CartPage, AChosenAddressBecomesTheAppsDeliveryAddress) {
    addToCart("101", "1003");
    auto page = open("101");
    EXPECT_EQ(height(*page, 0, 0), 64) << "no consignee yet";
    auto address = AddressModel::initWithDictionary(nlohmann::json{{"addressid", "3"},
                                                                   {"username", "张三"},
                                                                   {"phone", "13800000000"},
                                                                   {"district", "东城区"},
                                                                   {"address", "王府井大街1号"}});
    page->addressCellDidSelectModel(address);
    EXPECT_EQ(User::shareInstance().addressModel(), address);
    EXPECT_GT(height(*page, 0, 0), 0);
    EXPECT_EQ(page->cellForRow(table(*page), {0, 0}), page->addressCell());
    EXPECT_EQ(page->addressCell()->nameLabel()->text(), "张三");

    page->didSelectRow(table(*page), {0, 0});
    // The push that selecting the row starts only shows at the top of the stack after the app
    // clock advances.
    app.advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<ShopAddressSelectController>(shell->topViewController()));
}

// Back goes to the first ShopDetailController in the stack if there is one, else to the page just
// under the cart.
TEST_F(CartPage, BackReturnsToTheFirstShopPageOfTheStack) {
    auto shop = std::make_shared<ShopDetailController>();
    shop->setShopId("101");
    auto goods = std::make_shared<StandInPage>("商品");
    auto cart = std::make_shared<ShoppingCartController>();
    cart->setIsShowHiddenBu(true);
    shell->setViewControllers({root, shop, goods, cart});
    settle();
    cart->back();
    settle();
    EXPECT_EQ(shell->topViewController(), shop);

    shell->setViewControllers({root, goods, cart});
    settle();
    cart->back();
    settle();
    EXPECT_EQ(shell->topViewController(), goods);
}

}  // namespace
}  // namespace qb
