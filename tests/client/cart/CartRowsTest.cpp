/*
 * Tests for the cart's goods rows, gift rows, totals panel, address row and shop header, each
 * built from JSON cart data parsed by ShopCarModel. The CartRows fixture puts the parsed cart on a
 * RowsPage delegate and loads one row from the cart's activity or plain lines. It places the row
 * in the fixture's window and taps its stepper, then reads the server's recorded cart/edit and
 * cart/del requests back as "path cart_id count" strings. Each case scripts the server's answer
 * before tapping, because tap waits for the request to finish. The page's reload counter shows
 * whether a row asked its page to refresh.
 */
#include <gtest/gtest.h>

#include "client/cart/GiftCell.h"
#include "client/cart/ShopCarAccount.h"
#include "client/cart/ShopCarAddressCell.h"
#include "client/cart/ShopCell.h"
#include "client/data/ServerValue.h"
#include "client/ui/SetRect.h"
#include "tests/client/cart/CartFixture.h"

namespace qb {
namespace {

using demo::ScriptedAnswer;
using nlohmann::json;

// Builds one goods_list entry with a fixed price of "2.50". count is json so cases can pass a
// string, a number or null. The tests rely on a non-null gift placing the line in the cart's
// hasGifArray (activity lines) rather than notGiftArray.
json cartLine(int cartId, int goodsId, const json& count, json gift = nullptr) {
    return {{"cart_id", cartId},
            {"goods_id", goodsId},
            {"count", count},
            {"price", "2.50"},
            {"gift_new", std::move(gift)}};
}

// The page a row reports to: the cart it shows and how often it was asked to reload.
struct RowsPage : shopCarCellDelegate {
    // Counted so a test can compare the value before and after one tap; the counter is never reset
    // within a test.
    void requestData() override { ++reloads; }
    // Gives the row the whole cart it came from, so a row can see the other lines of the same
    // goods (see the count over all lines below).
    std::shared_ptr<ShopCarModel> dataModel() const override { return cart; }
    std::shared_ptr<ShopCarModel> cart;
    int reloads = 0;
};

class CartRows : public CartFixture {
protected:
    // Only the height of the frame the row gets in the window, at y 200 across a 375-wide screen.
    static constexpr double kRowHeight = 120;

    // A row showing line `index` of the cart's activity lines (gift row) or plain lines.
    std::shared_ptr<ShopCarCell> rowFor(const std::vector<json>& lines, bool activity, std::size_t index) {
        // Every call replaces the page's cart, so a row made by an earlier call now reports to a
        // different cart than the one it was loaded from.
        page->cart = ShopCarModel::initWithDictionary(json{{"goods_list", lines}});
        std::shared_ptr<ShopCarCell> row =
            activity ? std::make_shared<GiftCell>() : std::make_shared<ShopCarCell>();
        row->setDelegate(page);
        // at() throws std::out_of_range when the chosen list is shorter than index, so a line in
        // the wrong list fails loudly instead of reading past the end.
        row->loadData((activity ? page->cart->hasGifArray : page->cart->notGiftArray).at(index));
        return row;
    }
    // Shows the row over the page, as the cart's table would, and taps its plus or minus.
    void tap(ShopCarCell& row, bool plus) {
        // A row already in the window keeps its frame and is not added a second time when a test
        // taps it again.
        if (row.window() != window.get()) {
            row.setFrame({0, 200, 375, kRowHeight});
            window->addSubview(row.sharedAs<kit::View>());
        }
        auto& stepper = *row.addview();
        // EXPECT rather than ASSERT, so a failed tap still waits for requests; an ASSERT in this
        // void helper would only return from tap, not end the test.
        EXPECT_TRUE(qbtest::tap(plus ? *stepper.plusButton() : *stepper.minusButton()));
        ASSERT_TRUE(app.waitForRequests());
    }
    // The fields of the cart changes the server saw, as "path cart_id count".
    std::vector<std::string> changes() {
        std::vector<std::string> seen;
        // Only cart changes are kept; other traffic such as reloads is skipped. An edit reads like
        // "cart/edit 7 4", and a delete carries no count, so it reads "cart/del 5".
        for (const auto& request : app.server().requests()) {
            if (request.path != "cart/edit" && request.path != "cart/del") continue;
            seen.push_back(request.path + " " + request.field("cart_id") +
                           (request.hasField("count") ? " " + request.field("count") : ""));
        }
        return seen;
    }
    // The latest of them; with none, fails the test and reads empty.
    std::string lastChange() {
        auto seen = changes();
        // ADD_FAILURE is non-fatal, so the caller goes on comparing against "" and reports its own
        // mismatch too.
        if (seen.empty()) ADD_FAILURE() << "no change of the cart reached the server";
        return seen.empty() ? "" : seen.back();
    }

    // One page per test, shared by all of its cases, which is why the cases take reload snapshots
    // instead of expecting absolute counts.
    std::shared_ptr<RowsPage> page = std::make_shared<RowsPage>();
    // The gift object that turns a cartLine into an activity line.
    json gift = {{"goods_id", 9001}, {"count", "1"}, {"goods_name", "酸梅汤"}};
};

TEST_F(CartRows, TheCountSentIsTheGoodsCountOverAllItsLines) {
    // Goods 11 bought as an activity line of 2 (cart line 7) and a plain line of 1 (the same cart line).
    std::vector<json> lines = {cartLine(7, 11, "2", gift), cartLine(7, 11, "1"), cartLine(8, 12, "5")};
    struct Case {
        const char* name;
        bool activityRow;
        bool plus;
        const char* sent;
    };
    const std::vector<Case> cases = {
        {"plus on the activity row", true, true, "cart/edit 7 4"},
        {"plus on the plain row", false, true, "cart/edit 7 4"},
        {"minus", false, false, "cart/edit 7 2"},
    };
    for (const auto& c : cases) {
        // Scripted again for every case, because each tap consumes one scripted answer.
        app.server().script("cart/edit", ScriptedAnswer::withEnvelope(0, json{{"msg", "ok"}}));
        auto row = rowFor(lines, c.activityRow, 0);
        int before = page->reloads;
        tap(*row, c.plus);
        EXPECT_EQ(lastChange(), c.sent) << c.name;
        EXPECT_EQ(page->reloads, before + 1) << c.name;
    }
}

// The cap of 99 is checked against the tapped row's own count: 98 on the activity row plus 1 on
// the plain row totals 99, yet plus is still sent. A blocked tap sends nothing and shows the toast
// "商品数最多99个".
TEST_F(CartRows, PlusStopsAt99OnTheRow) {
    struct Case {
        const char* name;
        std::vector<json> lines;
        bool activityRow;
        bool sent;
    };
    const std::vector<Case> cases = {
        {"98 may go to 99", {cartLine(1, 11, "98")}, false, true},
        {"99 on the row", {cartLine(1, 11, "99")}, false, false},
        {"99 over two lines: the row's own number decides",
         {cartLine(1, 11, "98", gift), cartLine(1, 11, "1")},
         true,
         true},
    };
    for (const auto& c : cases) {
        app.server().script("cart/edit", ScriptedAnswer::withEnvelope(0, json{{"msg", "ok"}}));
        auto before = changes().size();
        auto row = rowFor(c.lines, c.activityRow, 0);
        tap(*row, true);
        EXPECT_EQ(changes().size(), before + (c.sent ? 1 : 0)) << c.name;
        EXPECT_EQ(toastShown("商品数最多99个"), !c.sent) << c.name;
        // Lets the toast expire before the next case, so toastShown cannot see the previous case's
        // toast.
        app.advance(4);
    }
    // A row at the cap still steps down, from 99 to 98.
    auto row = rowFor({cartLine(1, 11, "99")}, false, 0);
    app.server().script("cart/edit", ScriptedAnswer::withEnvelope(0, json{{"msg", "ok"}}));
    tap(*row, false);
    EXPECT_EQ(lastChange(), "cart/edit 1 98") << "minus still works";
}

// Minus on a line whose count is 1, missing, or "0" opens a confirm alert. 确定 sends cart/del with
// only the cart_id and reloads once; 取消 sends nothing and does not reload.
TEST_F(CartRows, MinusToNothingAsksBeforeDeleting) {
    struct Case {
        const char* name;
        json count;
        const char* button;
        bool deleted;
    };
    const std::vector<Case> cases = {
        {"one left, confirmed", "1", "确定", true},
        {"one left, cancelled", "1", "取消", false},
        {"no count at all", nullptr, "确定", true},
        {"count 0", "0", "确定", true},
    };
    for (const auto& c : cases) {
        app.server().script("cart/del", ScriptedAnswer::withEnvelope(0, json{{"msg", "ok"}}));
        auto before = changes().size();
        int reloads = page->reloads;
        auto row = rowFor({cartLine(5, 11, c.count)}, false, 0);
        tap(*row, false);
        ASSERT_TRUE(alert()) << c.name;
        EXPECT_EQ(alert()->message(), "是否删除该商品");
        EXPECT_EQ(alert()->title(), "提示");
        alert()->clickButtonWithTitle(c.button);
        // Waits even when cancelled, so a stray request would show up in the count below.
        ASSERT_TRUE(app.waitForRequests());
        EXPECT_EQ(changes().size(), before + (c.deleted ? 1 : 0)) << c.name;
        if (c.deleted) {
            EXPECT_EQ(lastChange(), "cart/del 5");
        }
        EXPECT_EQ(page->reloads, reloads + (c.deleted ? 1 : 0)) << c.name;
    }
}

// Both a refused edit (error 10002) and a dropped connection must leave the page without a reload.
// The counter stays at 0 across both iterations because neither one reloads.
TEST_F(CartRows, ARefusedOrLostChangeReloadsNothing) {
    for (const auto& scripted :
         {ScriptedAnswer::withError(10002, "购物车中没有该商品"), ScriptedAnswer::droppingConnection()}) {
        app.server().script("cart/edit", scripted);
        auto row = rowFor({cartLine(5, 11, "3")}, false, 0);
        tap(*row, true);
        EXPECT_EQ(page->reloads, 0);
    }
    // A server refusal shows its own message as a toast.
    EXPECT_TRUE(toastShown("购物车中没有该商品"));
}

// The name is goods_name followed by goods_pungent in parentheses, and the price gets a ￥ prefix.
// The activity badge gets a space on each side and sits 3 points below the name label.
// showActName(true) hides the badge; a line without act_name stays hidden even with false.
TEST_F(CartRows, ALineShowsNamePriceCountAndBadge) {
    auto row = rowFor({{{"cart_id", 1},
                        {"goods_id", 11},
                        {"count", "3"},
                        {"price", "12.50"},
                        {"goods_name", "卤鸭脖"},
                        {"goods_pungent", "微辣"},
                        {"act_name", "每满2件赠1瓶酸梅汤"}}},
                      false, 0);
    const auto& panel = *row->linePanel();
    EXPECT_EQ(panel.nameLabel()->text(), "卤鸭脖(微辣)");
    EXPECT_EQ(panel.priceLabel()->text(), "￥12.50");
    EXPECT_EQ(row->addview()->numLabel()->text(), "3");
    EXPECT_FALSE(row->actLabel()->isHidden());
    EXPECT_EQ(row->actLabel()->text(), " 每满2件赠1瓶酸梅汤 ");
    EXPECT_DOUBLE_EQ(y(*row->actLabel()), bottom(*panel.nameLabel()) + 3);
    row->showActName(true);
    EXPECT_TRUE(row->actLabel()->isHidden());

    auto plain = rowFor({cartLine(1, 11, "2")}, false, 0);
    plain->showActName(false);
    EXPECT_TRUE(plain->actLabel()->isHidden()) << "no name, no badge";
    EXPECT_EQ(plain->linePanel()->nameLabel()->text(), "");
    // A line with no price at all shows the currency sign alone.
    EXPECT_EQ(rowFor({{{"cart_id", 1}}}, false, 0)->linePanel()->priceLabel()->text(), "￥");
}

// The gift panel shows the gift's own count (2), not the line's count (4, shown on the row's
// stepper). It hides its buttons and price, joins name, weight and "/" unit into one label, and
// sits at y 101 in the row.
TEST_F(CartRows, AGiftRowShowsTheGiftsCountWithoutButtons) {
    auto row = std::static_pointer_cast<GiftCell>(rowFor({cartLine(1, 11, "4",
                                                                   {{"goods_id", 9001},
                                                                    {"count", "2"},
                                                                    {"goods_name", "酸梅汤"},
                                                                    {"goods_weight", "330ml"},
                                                                    {"goods_unit", "瓶"}})},
                                                         true, 0));
    const auto& gift = *row->giftPanel();
    EXPECT_EQ(gift.addview()->numLabel()->text(), "2");
    EXPECT_TRUE(gift.addview()->plusButton()->isHidden() && gift.addview()->minusButton()->isHidden());
    EXPECT_TRUE(gift.priceLabel()->isHidden());
    EXPECT_EQ(gift.nameLabel()->text(), "酸梅汤330ml/瓶");
    EXPECT_EQ(y(gift), 101);
    EXPECT_EQ(row->addview()->numLabel()->text(), "4");
}

// Totals in whole cents. Case one is 3 × 25.80 = 77.40 plus 2.60, which gives 8000 cents. Case two
// is 2 × 12.5 = 25.00 plus 3 × 3.3 = 9.90, which gives 3490 cents. That case's gift adds 1 to the
// gift count and nothing to the sum, and its count of 2 is a number, not a string.
TEST_F(CartRows, TotalsCountGoodsAndGiftsAndSumWholeCents) {
    struct Case {
        const char* name;
        json lines;
        std::vector<std::string> texts;
        long long cents;
    };
    const std::vector<Case> cases = {
        {"the 80.00 cart",
         {{{"cart_id", 1}, {"goods_id", 1}, {"count", "3"}, {"price", "25.80"}},
          {{"cart_id", 2}, {"goods_id", 2}, {"count", "1"}, {"price", "2.60"}}},
         {"商品数量:         4件", "赠品数量:         0件", "合计数量:         4件",
          "金额合计:         ￥80.00元"},
         8000},
        {"plain and activity lines",
         {{{"cart_id", 1}, {"goods_id", 1}, {"count", 2}, {"price", "12.5"}},
          {{"cart_id", 2},
           {"goods_id", 2},
           {"count", "3"},
           {"price", "3.3"},
           {"gift_new", {{"goods_id", 9}, {"count", "1"}, {"price", "3"}}}}},
         {"商品数量:         5件", "赠品数量:         1件", "合计数量:         6件",
          "金额合计:         ￥34.90元"},
         3490},
        {"an empty cart",
         json::array(),
         {"商品数量:         0件", "赠品数量:         0件", "合计数量:         0件",
          "金额合计:         ￥0.00元"},
         0},
        {"a line without a count or price",
         {{{"cart_id", 1}, {"goods_id", 1}}},
         {"商品数量:         0件", "赠品数量:         0件", "合计数量:         0件",
          "金额合计:         ￥0.00元"},
         0},
    };
    ShopCarAccount totals;
    // A panel that has not loaded anything reads 0.
    EXPECT_EQ(totals.totolPrice(), 0);
    for (const auto& c : cases) {
        totals.loadData(ShopCarModel::initWithDictionary(json{{"goods_list", c.lines}}));
        std::vector<std::string> texts;
        for (const auto& label : totals.labels()) texts.push_back(label->text());
        EXPECT_EQ(texts, c.texts) << c.name;
        EXPECT_EQ(totals.totalCents(), c.cents) << c.name;
        EXPECT_EQ(totals.totolPrice(), double(c.cents) / 100) << c.name;
    }
    totals.loadData(ShopCarModel::initWithDictionary(json{{"goods_list", cases[0].lines}}));
    // The 80.00 cart must compare as not below 80.0. A sum of the decimal prices taken as doubles
    // could land just under it.
    EXPECT_FALSE(totals.totolPrice() < 80.0) << "80.00 is not under 80";
}

// The address row is 0 high until it has an address with a phone. It joins district and street
// into one label and grows with a longer address. Its card reaches at least 10 points below the
// address label, and its ribbon ends at the card's bottom.
TEST_F(CartRows, TheAddressRowIsAsTallAsItsAddress) {
    ShopCarAddressCell row;
    EXPECT_EQ(row.height(), 0) << "nothing shown yet";
    row.reloadData(nullptr);
    EXPECT_EQ(row.height(), 0);
    auto address = [](const char* phone, const char* street) {
        auto model = AddressModel::initWithDictionary(nlohmann::json{
            {"username", "张三"}, {"phone", phone}, {"district", "东城区"}, {"address", street}});
        return model;
    };
    row.reloadData(address("13800000000", "王府井大街1号"));
    double oneLine = row.height();
    EXPECT_GT(oneLine, 0);
    EXPECT_EQ(row.addressLabel()->text(), "东城区王府井大街1号");
    EXPECT_EQ(row.nameLabel()->text(), "张三");
    row.reloadData(
        address("13800000000", "王府井大街1号院东方广场写字楼东三座十八层一八零六室旁边的小卖部门口"));
    EXPECT_GT(row.height(), oneLine);
    EXPECT_GE(qb::height(*row.card()), bottom(*row.addressLabel()) + 10);
    EXPECT_DOUBLE_EQ(bottom(*row.ribbon()), qb::height(*row.card()));
    row.reloadData(address("", "王府井大街1号"));
    EXPECT_EQ(row.height(), 0) << "no phone, no row";
}

// For a short and a very long shop name, the name label is at most 375 - 130 = 245 wide and the
// arrow starts 2 points right of it.
TEST_F(CartRows, TheShopHeaderNameIsCappedAndItsArrowFollows) {
    auto header = std::make_shared<ShopCell>();
    for (const char* name :
         {"王府井零食铺", "王府井零食铺王府井零食铺王府井零食铺王府井零食铺王府井零食铺"}) {
        header->loadData(ShopCarModel::initWithDictionary(json{{"shop_name", name}}));
        EXPECT_LE(qb::width(*header->nameLabel()), 375 - 130) << name;
        EXPECT_DOUBLE_EQ(x(*header->arrow()), right(*header->nameLabel()) + 2) << name;
    }
}

}  // namespace
}  // namespace qb
