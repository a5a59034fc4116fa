/*
 * Checks ShopCarModel and ShopCarGoodModel built straight from JSON, with no page or server
 * involved. The tests cover how lines split by their gift, which values count as a gift or coupon,
 * and how ids, coordinates and names are read. They also cover how declineActivity and
 * countOfGoods combine the activity and plain lines of the same goods. Each test builds its
 * records with the line() helper or literal JSON, so nothing carries over between tests.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/cart/ShopCarModel.h"
#include "client/data/ServerValue.h"

namespace qb {
namespace {

using nlohmann::json;

// Goods id is sent as text and the price is fixed at 2.50; a null gift, the default, makes a plain
// line.
json line(int cartId, int goodsId, const json& count, json gift = nullptr) {
    return {{"cart_id", cartId},
            {"goods_id", std::to_string(goodsId)},
            {"count", count},
            {"price", "2.50"},
            {"gift_new", std::move(gift)}};
}

std::vector<long long> cartIds(const ShopCarModel::Lines& lines) {
    std::vector<long long> ids;
    for (const auto& l : lines) ids.push_back(l->cart_id.value);
    return ids;
}

// Splitting empties goods_list; activity lines come selected and keep the answer's order.
TEST(CartRecord, LinesSplitByTheirGiftInAnswerOrder) {
    json gift = {{"goods_id", "9001"}, {"count", "1"}};
    auto cart = ShopCarModel::initWithDictionary(
        json{{"goods_list",
              {line(1, 11, "1"), line(2, 12, "2", gift), line(3, 13, "1"), line(4, 14, "1", gift)}}});
    EXPECT_EQ(cartIds(cart->notGiftArray), (std::vector<long long>{1, 3}));
    EXPECT_EQ(cartIds(cart->hasGifArray), (std::vector<long long>{2, 4}));
    EXPECT_TRUE(cart->goods_list.empty());
    for (const auto& l : cart->hasGifArray) EXPECT_TRUE(l->gift_new && l->isSelect);
    for (const auto& l : cart->notGiftArray) EXPECT_FALSE(l->gift_new);
}

// Any gift value but null makes an activity line; text or list gifts give a gift with goods id 0
// and count 0.
TEST(CartRecord, AnyGiftValueButNullMakesAnActivityLine) {
    struct Case {
        const char* name;
        json gift;
        bool activity;
        long long giftGoodsId;
    };
    const std::vector<Case> cases = {
        {"object", {{"goods_id", "9001"}, {"count", 2}}, true, 9001},
        {"empty text", "", true, 0},
        {"empty list", json::array(), true, 0},
        {"null", nullptr, false, 0},
    };
    for (const auto& c : cases) {
        auto cart = ShopCarModel::initWithDictionary(json{{"goods_list", {line(1, 11, "1", c.gift)}}});
        ASSERT_EQ(cart->hasGifArray.size(), c.activity ? 1u : 0u) << c.name;
        if (!c.activity) continue;
        const auto& gift = cart->hasGifArray[0]->gift_new;
        EXPECT_EQ(gift->goods_id, c.giftGoodsId) << c.name;
        EXPECT_EQ(gift->countValue().value(), c.name == std::string("object") ? 2 : 0) << c.name;
    }
}

// Gifts are read recursively, and a gift comes selected like a line.
TEST(CartRecord, AGiftMayCarryItsOwnGift) {
    auto l = ShopCarGoodModel::initWithDictionary(
        json{{"goods_id", 1}, {"gift_new", {{"goods_id", 2}, {"gift_new", {{"goods_id", 3}}}}}});
    ASSERT_TRUE(l->gift_new && l->gift_new->gift_new);
    EXPECT_EQ(l->gift_new->gift_new->goods_id, 3);
    EXPECT_TRUE(l->gift_new->isSelect);
}

// Only a JSON object becomes a coupon; it comes chosen, and its face value "10.00" is kept as
// "10".
TEST(CartRecord, TheActivityCouponIsAnObjectOnlyAndComesChosen) {
    struct Case {
        const char* name;
        json cart;
        bool coupon;
    };
    const std::vector<Case> cases = {
        {"object", {{"act_ticket", {{"ticket_id", "7"}, {"ticket_price", "10.00"}}}}, true},
        {"null", {{"act_ticket", nullptr}}, false},
        {"missing", json::object(), false},
        {"empty text", {{"act_ticket", ""}}, false},
        {"a list", {{"act_ticket", json::array({json{{"ticket_id", "7"}}})}}, false},
    };
    for (const auto& c : cases) {
        auto cart = ShopCarModel::initWithDictionary(c.cart);
        EXPECT_EQ(cart->act_ticket != nullptr, c.coupon) << c.name;
        if (!c.coupon) continue;
        EXPECT_TRUE(cart->act_ticket->isSelect);
        EXPECT_EQ(cart->act_ticket->ticket_price, "10") << "the face value's canonical text";
    }
}

// A numeric shop id becomes its text, e.g. 25 gives "25"; a missing or null id reads "(null)".
TEST(CartRecord, ShopIdIsTextAndTheShopPointIsCopied) {
    struct Case {
        json cart;
        std::string shopId;
    };
    for (const auto& [cart, shopId] : std::vector<Case>{{{{"shop_id", 25}}, "25"},
                                                        {{{"shop_id", "101"}}, "101"},
                                                        {json::object(), "(null)"},
                                                        {{{"shop_id", nullptr}}, "(null)"}})
        EXPECT_EQ(ShopCarModel::initWithDictionary(cart)->shop_id, shopId) << cart.dump();
    // Coordinates are read from text or numbers alike; unknown keys are ignored and a null name
    // reads as empty.
    auto cart = ShopCarModel::initWithDictionary(
        json{{"shop_lng", "116.4"}, {"shop_lat", 39.9}, {"unknown", 1}, {"shop_name", nullptr}});
    EXPECT_EQ(cart->lng, 116.4);
    EXPECT_EQ(cart->lat, 39.9);
    EXPECT_TRUE(cart->shop_name.empty());
}

// Any non-object, null included, gives a record with no lines, no coupon and shop id "(null)"; a
// line from a list still comes selected with an empty price.
TEST(CartRecord, DataThatIsNoObjectGivesAnEmptyRecord) {
    for (const json& data : {json::array({1}), json("cart"), json(3), json()}) {
        auto cart = ShopCarModel::initWithDictionary(data);
        EXPECT_TRUE(cart->notGiftArray.empty() && cart->hasGifArray.empty() && !cart->act_ticket)
            << data.dump();
        EXPECT_EQ(cart->shop_id, "(null)");
    }
    auto l = ShopCarGoodModel::initWithDictionary(json::array());
    EXPECT_TRUE(l->isSelect);
    EXPECT_TRUE(l->price.text.empty());
    EXPECT_TRUE(ShopCarGoodModel::initWithDictionary(json{{"price", nullptr}})->price.text.empty());
}

// Pungency is added in brackets when it is non-empty text; weight and unit are added only when
// both are text; a line without a name yields "".
TEST(CartRecord, NameTextJoinsPungencyWeightAndUnit) {
    struct Case {
        json line;
        std::string name;
    };
    const std::vector<Case> cases = {
        {{{"goods_name", "卤鸭脖"},
          {"goods_pungent", "微辣"},
          {"goods_weight", "500g"},
          {"goods_unit", "袋"}},
         "卤鸭脖(微辣)500g/袋"},
        {{{"goods_name", "牛肉干"}, {"goods_weight", "100g"}, {"goods_unit", "袋"}}, "牛肉干100g/袋"},
        {{{"goods_name", "牛肉干"}, {"goods_weight", "100g"}}, "牛肉干"},
        {{{"goods_name", "牛肉干"}, {"goods_pungent", ""}, {"goods_weight", 100}, {"goods_unit", "袋"}},
         "牛肉干"},
        {{{"goods_pungent", "微辣"}, {"goods_weight", "500g"}, {"goods_unit", "袋"}}, ""},
    };
    for (const auto& [data, name] : cases)
        EXPECT_EQ(ShopCarGoodModel::initWithDictionary(data)->nameText(), name) << data.dump();
}

// Activity and plain lines sharing a cart id merge in first-seen order: cart 7 gives 2 + 1 = 3,
// cart 9 keeps 4, cart 12 keeps 3, and every gift is removed.
TEST(CartRecord, DecliningMergesEachActivityLineIntoItsPlainPart) {
    json gift = {{"goods_id", "9001"}, {"count", "1"}};
    auto cart = ShopCarModel::initWithDictionary(
        json{{"goods_list",
              {line(7, 11, "2", gift), line(7, 11, "1"), line(9, 12, "4", gift), line(12, 13, "3")}}});
    cart->declineActivity();
    EXPECT_TRUE(cart->hasGifArray.empty());
    EXPECT_EQ(cartIds(cart->notGiftArray), (std::vector<long long>{7, 9, 12}));
    std::vector<long long> counts;
    for (const auto& l : cart->notGiftArray) {
        counts.push_back(l->count.value.orZero());
        EXPECT_FALSE(l->gift_new) << "gifts go";
    }
    EXPECT_EQ(counts, (std::vector<long long>{3, 4, 3}));
}

// Goods 11 is 2 + 1 = 3; for goods 14 the later activity line (4) replaces the earlier one (2),
// then the plain 1 and 3 are added, giving 8.
TEST(CartRecord, TheGoodsCountIsItsActivityLinePlusItsPlainLines) {
    json gift = {{"goods_id", "9001"}, {"count", "1"}};
    auto cart = ShopCarModel::initWithDictionary(
        json{{"goods_list",
              {line(7, 11, "2", gift), line(7, 11, 1), line(8, 12, "5"), line(9, 13, nullptr),
               line(10, 14, "2", gift), line(11, 14, "4", gift), line(12, 14, "1"), line(13, 14, "3")}}});
    EXPECT_EQ(cart->countOfGoods(11), 3);
    EXPECT_EQ(cart->countOfGoods(12), 5);
    EXPECT_EQ(cart->countOfGoods(13), 0) << "a missing count is 0";
    EXPECT_EQ(cart->countOfGoods(14), 8) << "of two activity lines the later counts";
    EXPECT_EQ(cart->countOfGoods(99), 0);
}

}  // namespace
}  // namespace qb
