/*
 * Tests cart/add and cart/get_num of the demo server. Covered: per-shop counts and totals, the
 * reuse of one cart line for repeated goods, refused adds, the login rule, and the count of a
 * single goods item. The helpers send the fixture's `session` headers through call. Tests that
 * compare from an empty cart reset the server and then log in again.
 */
#include <vector>

#include <gtest/gtest.h>

#include "tests/server/ShopData.h"

namespace {

using nlohmann::json;

class Carts : public qbtest::ShopData {
protected:
    json add(const std::string& shopId, const std::string& goodsId) {
        return call("cart/add", {{"shop_id", shopId}, {"goods_id", goodsId}}, session.headers());
    }
    json count(const std::string& shopId) {
        return call("cart/get_num", {{"shop_id", shopId}}, session.headers());
    }
    json itemCount(const std::string& shopId, const std::string& goodsId) {
        return call("cart/get_num", {{"shop_id", shopId}, {"goods_id", goodsId}}, session.headers());
    }

    qbtest::DemoServerFixture::Session session = demo.login();
};

// price is text with two decimals, summed in whole cents. So ten items at 3.30 give exactly
// "33.00", and the mixed case must give "34.10", not a value that floating-point addition shifts.
// An empty cart answers num 0 and "0.00", not null.
TEST_F(Carts, CountAndTotalFollowTheAddsInWholeCents) {
    struct Case {
        const char* name;
        std::vector<std::string> goodsIds;  // added to shop 101, one by one
        long long num;
        std::string price;
    };
    const std::vector<Case> cases = {
        {"empty", {}, 0, "0.00"},
        {"one", {"1001"}, 1, "6.50"},
        {"same item twice", {"1001", "1001"}, 2, "13.00"},
        {"three items", {"1001", "1004", "1017"}, 3, "20.30"},
        {"ten at 3.30", std::vector<std::string>(10, "1012"), 10, "33.00"},
        {"sums that drift in binary", {"1016", "1016", "1016", "1013", "1021"}, 5, "34.10"},
    };
    for (const auto& c : cases) {
        // Each case begins with an empty cart and a new login.
        demo.server().reset();
        session = demo.login();
        for (const auto& goodsId : c.goodsIds) add("101", goodsId);
        EXPECT_EQ(count("101"), json({{"num", c.num}, {"price", c.price}})) << c.name;
    }
}

TEST_F(Carts, AddingAnItemAgainKeepsItsCartLine) {
    auto first = add("101", "1001")["cart_id"];
    auto other = add("101", "1002")["cart_id"];
    // cart_id is a JSON number, not text.
    EXPECT_TRUE(first.is_number());
    EXPECT_NE(first, other);
    // A second add of 1001 answers the id of its existing line.
    EXPECT_EQ(add("101", "1001")["cart_id"], first);
}

TEST_F(Carts, CartsArePerShopAndPerCustomer) {
    add("101", "1001");
    add("108", "1001");  // 108 sells crisps too
    add("108", "1002");
    EXPECT_EQ(count("101"), json({{"num", 1}, {"price", "6.50"}}));
    EXPECT_EQ(count("108"), json({{"num", 2}, {"price", "13.00"}}));
    session = demo.login("13900000000");
    // A second customer sees an empty cart in shop 101, not the first customer's.
    EXPECT_EQ(count("101"), json({{"num", 0}, {"price", "0.00"}}));
}

TEST_F(Carts, RefusedAddsChangeNothing) {
    struct Case {
        std::string shopId;
        std::string goodsId;
        std::string msg;
    };
    const std::vector<Case> cases = {
        {"101", "9999", "商品不存在"},         {"101", "1052", "商品不存在"},  // water: not sold by this shop
        {"101", "1006", "商品已售罄"},                                         // out of stock
        {"104", "1031", "本店暂不出售该商品"},  // chocolate: only in series 2, which 104 keeps to its members
        {"109", "1002", "商品不存在"},          // another shop's goods
        {"999", "1001", "店铺不存在"},         {"101", "", "缺少参数：goods_id"},
    };
    // Every refusal answers BadField with its own message.
    for (const auto& [shopId, goodsId, msg] : cases) {
        auto answer = demo.post("cart/add", {{"shop_id", shopId}, {"goods_id", goodsId}}, session.headers());
        EXPECT_EQ(answer.code(), demo::BadField) << shopId << "/" << goodsId;
        EXPECT_EQ(answer.data()["msg"], msg) << shopId << "/" << goodsId;
    }
    // The refused adds left both carts empty.
    EXPECT_EQ(count("101"), json({{"num", 0}, {"price", "0.00"}}));
    EXPECT_EQ(count("104"), json({{"num", 0}, {"price", "0.00"}}));
    EXPECT_TRUE(add("104", "1023")["cart_id"].is_number()) << "candy is also in 104's open series 5";
}

TEST_F(Carts, NeedALogin) {
    for (auto path : {"cart/add", "cart/get_num"})
        EXPECT_EQ(demo.post(path, {{"shop_id", "101"}, {"goods_id", "1001"}}).code(), demo::SessionExpired)
            << path;
    add("101", "1001");
    // This ends the current session, so its headers are refused from here on.
    demo.server().expireSessions();
    EXPECT_EQ(demo.post("cart/get_num", {{"shop_id", "101"}}, session.headers()).code(),
              demo::SessionExpired);
    session = demo.login();
    EXPECT_EQ(count("101")["num"], 1) << "the cart outlives the session";
}

TEST_F(Carts, OneItemsCountAndLine) {
    // Before any add, the answer holds only num 0 and no cart_id.
    EXPECT_EQ(itemCount("101", "1001"), json({{"num", 0}})) << "no line before the first add";
    auto line = add("101", "1001")["cart_id"];
    add("101", "1001");
    add("101", "1004");
    // Two adds of 1001 count 2. The add of 1004 does not count toward 1001, and the answer now
    // names the line's cart_id.
    EXPECT_EQ(itemCount("101", "1001"), json({{"num", 2}, {"cart_id", line}}));
    EXPECT_EQ(itemCount("108", "1001"), json({{"num", 0}})) << "another shop's cart";
}

}  // namespace
