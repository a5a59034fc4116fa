/*
 * Tests the demo server's cart endpoints cart/get_info, cart/edit and cart/del through one
 * logged-in customer held in `session`. The helpers add, info and infoOf send that session's
 * headers through call. post instead returns the whole Answer, so tests can check the code() and
 * data() of refused requests. lines flattens a cart answer into short strings, so a whole cart can
 * be compared in one expectation. Tests that need an empty cart reset the server and then log in
 * again before adding goods.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/server/ShopData.h"

namespace {

using nlohmann::json;

// A customer's whole carts: "cart/get_info" with the activity split, "cart/edit" and "cart/del".
class CartInfo : public qbtest::ShopData {
protected:
    // Posts cart/add `times` times and returns the cart_id of the last answer. Repeated adds of
    // the same goods keep one cart line, so this is the id of that line. With times zero, answer
    // stays null and the result is null.
    json add(const std::string& shopId, const std::string& goodsId, int times = 1) {
        json answer;
        for (int i = 0; i < times; ++i)
            answer = call("cart/add", {{"shop_id", shopId}, {"goods_id", goodsId}}, session.headers());
        return answer["cart_id"];
    }
    json info(const demo::FieldMap& fields = {}) { return call("cart/get_info", fields, session.headers()); }
    json infoOf(const std::string& shopId) { return info({{"shop_id", shopId}}); }
    qbtest::DemoServerFixture::Answer post(const std::string& path, const demo::FieldMap& fields) {
        return demo.post(path, fields, session.headers());
    }
    // "goods_id:count" of each line, and "+gift count" after a line with a gift.
    static std::vector<std::string> lines(const json& cart) {
        std::vector<std::string> shown;
        for (const auto& line : cart["goods_list"]) {
            // Both goods_id and count must come as text, because get<std::string> throws on a
            // number.
            auto text = line["goods_id"].get<std::string>() + ":" + line["count"].get<std::string>();
            // Lines without a gift carry a null gift_new, so is_object tells the two apart. For
            // example, three of goods 1001 in shop 101 give "1001:2+1" and "1001:1".
            if (line["gift_new"].is_object()) text += "+" + line["gift_new"]["count"].get<std::string>();
            shown.push_back(text);
        }
        return shown;
    }

    // Runs once per test object. Tests that reset the server assign a fresh login here afterwards.
    qbtest::DemoServerFixture::Session session = demo.login();
};

// Three of goods 1001 in shop 101 make one pair with its gift plus a rest of one. That is why
// goods_list has two parts sharing one cart_id.
TEST_F(CartInfo, AnswersEveryKeyOfTheCartAndItsLines) {
    add("101", "1001", 3);
    auto cart = infoOf("101");
    for (const char* key :
         {"shop_id", "shop_name", "shop_deliverscope", "shop_lng", "shop_lat", "act_tips1", "act_tips2",
          "act_tips3", "act_tips4", "act_tips5", "act_status", "act_ticket", "act_desc", "goods_list"})
        EXPECT_TRUE(cart.contains(key)) << key;
    EXPECT_EQ(cart["shop_lng"], "116.417148");
    EXPECT_EQ(cart["shop_lat"], "39.919511");
    EXPECT_EQ(cart["act_status"], "1");
    for (const char* key :
         {"ticket_id", "ticket_price", "start_price", "act_name", "act_desc", "status", "start_date",
          "end_date", "notes", "label", "code", "user_id", "act_id", "discount_price"})
        EXPECT_TRUE(cart["act_ticket"].contains(key)) << key;
    ASSERT_EQ(cart["goods_list"].size(), 2u);
    const auto& activityLine = cart["goods_list"][0];
    for (const char* key :
         {"add_time", "goods_pic", "price", "count", "user_id", "cart_id", "type", "goods_name", "goods_id",
          "goods_pungent", "goods_unit", "goods_weight", "goods_type", "act_name", "goods_sort", "gift_new"})
        EXPECT_TRUE(activityLine.contains(key)) << key;
    EXPECT_EQ(activityLine["act_name"], "每满2件赠1瓶酸梅汤");
    EXPECT_EQ(activityLine["gift_new"]["goods_name"], "酸梅汤");
    // The gift points back to the cart line it belongs to.
    EXPECT_EQ(activityLine["gift_new"]["cart_id"], activityLine["cart_id"]);
    EXPECT_TRUE(activityLine["goods_pic"].get<std::string>().starts_with("http://"));
    EXPECT_EQ(cart["goods_list"][1]["cart_id"], activityLine["cart_id"]) << "one cart line, two parts";
    // The rest part has no gift, so its gift_new is null rather than an object.
    EXPECT_TRUE(cart["goods_list"][1]["gift_new"].is_null());
}

// n items of the activity goods give one line of 2×(n/2) items with n/2 gifts, plus a line of 1
// when n is odd. For example, n = 5 gives "1001:4+2" and "1001:1". Goods outside the activity, or
// a shop without one, stay a single plain line.
TEST_F(CartInfo, ActivityItemsSplitIntoPairsWithGiftsAndARest) {
    struct Case {
        const char* name;
        const char* shopId;
        const char* goodsId;
        int count;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"one: no pair yet", "101", "1001", 1, {"1001:1"}},
        {"two: one gift", "101", "1001", 2, {"1001:2+1"}},
        {"three: a pair and a rest", "101", "1001", 3, {"1001:2+1", "1001:1"}},
        {"five", "101", "1001", 5, {"1001:4+2", "1001:1"}},
        {"an item outside the activity", "101", "1003", 4, {"1003:4"}},
        {"a shop without activity", "103", "1001", 4, {"1001:4"}},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty cart. Without the reset, counts would add up across
        // cases.
        demo.server().reset();
        session = demo.login();
        add(c.shopId, c.goodsId, c.count);
        EXPECT_EQ(lines(infoOf(c.shopId)), c.lines) << c.name;
    }
}

TEST_F(CartInfo, ShopsRunTheirOwnActivities) {
    struct Case {
        const char* shopId;
        const char* goodsId;
        const char* status;
        bool coupon;
    };
    for (const auto& [shopId, goodsId, status, coupon] : std::vector<Case>{{"101", "1001", "1", true},
                                                                           {"105", "1037", "1", true},
                                                                           {"102", "1004", "1", false},
                                                                           {"104", "1023", "0", false}}) {
        // There is no reset between cases, because every case uses a different shop and carts are
        // kept per shop.
        add(shopId, goodsId);
        auto cart = infoOf(shopId);
        EXPECT_EQ(cart["act_status"], status) << shopId;
        EXPECT_EQ(cart["act_ticket"].is_object(), coupon) << shopId;
        if (!coupon) {
            // Without a coupon, act_ticket is the empty string, not null.
            EXPECT_EQ(cart["act_ticket"], "") << shopId;
        }
    }
}

// Without shop_id, get_info answers the cart of the shop added to most recently. After that cart
// is deleted, it answers null instead of another shop's cart.
TEST_F(CartInfo, WithoutAShopTheLastShopAddedToAnswersAndNullWithoutACart) {
    EXPECT_TRUE(info().is_null()) << "a new customer";
    EXPECT_TRUE(infoOf("101").is_null()) << "a shop without a cart";
    add("101", "1001");
    add("104", "1023");
    EXPECT_EQ(info()["shop_id"], "104");
    add("101", "1002");
    EXPECT_EQ(info()["shop_id"], "101");
    // A successful delete answers exactly {"msg":"ok"} and nothing more.
    EXPECT_EQ(call("cart/del", {{"shop_id", "101"}}, session.headers()), json({{"msg", "ok"}}));
    EXPECT_TRUE(info().is_null()) << "the last shop's cart is gone";
    EXPECT_EQ(infoOf("104")["goods_list"].size(), 1u);
}

TEST_F(CartInfo, EditSetsTheWholeCountWithinOneTo99) {
    // dump turns the numeric cart_id into text for the field map, for example 7 becomes "7".
    auto cartId = add("101", "1003").dump();
    // edit sets the count outright: 99 replaces the 1 already in the cart. The answer's num is a
    // number, not text.
    EXPECT_EQ(call("cart/edit", {{"cart_id", cartId}, {"count", "99"}}, session.headers())["num"], 99);
    EXPECT_EQ(lines(infoOf("101")), std::vector<std::string>{"1003:99"});
    struct Case {
        const char* count;
        const char* msg;
    };
    // Zero, negative and non-numeric counts share one message. 100 gets the maximum message, and
    // an empty count gets the missing-parameter message.
    for (const auto& [count, msg] : std::vector<Case>{{"0", "商品数量错误"},
                                                      {"-1", "商品数量错误"},
                                                      {"abc", "商品数量错误"},
                                                      {"100", "商品数最多99个"},
                                                      {"", "缺少参数：count"}}) {
        auto answer = post("cart/edit", {{"cart_id", cartId}, {"count", count}});
        EXPECT_EQ(answer.code(), demo::BadField) << count;
        EXPECT_EQ(answer.data()["msg"], msg) << count;
    }
    auto answer = post("cart/add", {{"shop_id", "101"}, {"goods_id", "1003"}});
    EXPECT_EQ(answer.data()["msg"], "商品数最多99个") << "adding stops at 99 too";
    // The refused edits and the refused add left the count at 99.
    EXPECT_EQ(lines(infoOf("101")), std::vector<std::string>{"1003:99"});
}

TEST_F(CartInfo, DeleteTakesOneLineOrAWholeShop) {
    auto first = add("101", "1001").dump();
    add("101", "1003");
    add("104", "1023");
    // Deleting by cart_id removes only that line. Goods 1003 stays in shop 101's cart.
    EXPECT_EQ(call("cart/del", {{"cart_id", first}}, session.headers()), json({{"msg", "ok"}}));
    EXPECT_EQ(lines(infoOf("101")), std::vector<std::string>{"1003:1"});
    EXPECT_EQ(post("cart/del", {{"cart_id", first}}).data()["msg"], "购物车中没有该商品") << "already gone";
    EXPECT_EQ(call("cart/del", {{"shop_id", "101"}}, session.headers()), json({{"msg", "ok"}}));
    EXPECT_TRUE(infoOf("101").is_null());
    EXPECT_FALSE(infoOf("104").is_null()) << "other shops keep their carts";
    // A delete with neither cart_id nor shop_id is refused as BadField.
    EXPECT_EQ(post("cart/del", {}).code(), demo::BadField);
    EXPECT_EQ(post("cart/del", {{"shop_id", "999"}}).data()["msg"], "店铺不存在");
}

TEST_F(CartInfo, AnotherCustomersCartLinesAreRefused) {
    auto theirs = add("101", "1001").dump();
    // Logging in with another number switches to a second customer.
    session = demo.login("13900000000");
    for (const auto& [path, fields] : std::vector<std::pair<std::string, demo::FieldMap>>{
             {"cart/edit", {{"cart_id", theirs}, {"count", "5"}}}, {"cart/del", {{"cart_id", theirs}}}}) {
        auto answer = post(path, fields);
        EXPECT_EQ(answer.code(), demo::BadField) << path;
        // Another customer's line gets the same message as a line that does not exist.
        EXPECT_EQ(answer.data()["msg"], "购物车中没有该商品") << path;
    }
    // login() without a number returns to the first customer, whose line is unchanged.
    session = demo.login();
    EXPECT_EQ(lines(infoOf("101")), std::vector<std::string>{"1001:1"});
}

TEST_F(CartInfo, NeedALogin) {
    // No session headers are sent, so every path answers SessionExpired even with all fields
    // present.
    for (auto path : {"cart/get_info", "cart/edit", "cart/del"})
        EXPECT_EQ(demo.post(path, {{"shop_id", "101"}, {"cart_id", "1"}, {"count", "2"}}).code(),
                  demo::SessionExpired)
            << path;
}

}  // namespace
