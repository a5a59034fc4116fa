#include "tests/support/DemoServerFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using nlohmann::json;

// Near 王府井 in 北京 (BD-09).
const demo::FieldMap kWangfujing = {{"lat", "39.920011"}, {"lng", "116.417848"}};

class ShopData : public ::testing::Test {
protected:
    json call(const std::string& path, const demo::FieldMap& fields, const demo::HeaderMap& headers = {}) {
        auto answer = demo.post(path, fields, headers);
        EXPECT_EQ(answer.code(), 0) << path << " " << answer.body;
        return answer.code() == 0 ? answer.data() : json();
    }
    static demo::FieldMap with(demo::FieldMap fields, const std::string& key, const std::string& value) {
        fields[key] = value;
        return fields;
    }

    qbtest::DemoServerFixture demo;
};

TEST_F(ShopData, NearListIsNearestFirstWithDistanceAndFullPictureAddresses) {
    auto shops = call("shop/near_list", with(kWangfujing, "num", "5"));
    ASSERT_EQ(shops.size(), 5u);
    double previous = -1;
    std::set<std::string> kinds;
    for (const auto& shop : shops) {
        ASSERT_TRUE(shop["distance"].is_number());
        EXPECT_GE(shop["distance"].get<double>(), previous);
        previous = shop["distance"].get<double>();
        kinds.insert(shop["shop_isvip"].get<std::string>());
        EXPECT_TRUE(shop["shop_avatar"].get<std::string>().starts_with("http://127.0.0.1:"));
        EXPECT_FALSE(shop.contains("cat_ids")) << "the server's own keys stay home";
        for (auto key : {"shop_id", "shop_name", "shop_baidux", "shop_baiduy", "score", "shop_deliverfee",
                         "shop_updeliverfee", "shop_orderphone1", "shop_totalordercount"})
            EXPECT_TRUE(shop[key].is_string()) << key;
    }
    EXPECT_EQ(shops[0]["shop_name"], "王府井零食铺");
    EXPECT_EQ(kinds, (std::set<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(call("shop/near_list", with(kWangfujing, "num", "0")).empty());
}

TEST_F(ShopData, LoveShopKeepsToTheCityBestRatedFirstWithoutDistance) {
    auto shops = call("shop/love_shop", kWangfujing);
    ASSERT_FALSE(shops.empty());
    for (const auto& shop : shops) {
        EXPECT_EQ(shop["city_name"], "北京");
        EXPECT_FALSE(shop.contains("distance"));
    }
    EXPECT_EQ(shops[0]["shop_name"], "三里屯坚果站");
    EXPECT_TRUE(call("shop/love_shop", {{"lat", "0"}, {"lng", "0"}}).empty()) << "no shop near 0, 0";
}

TEST_F(ShopData, CategoryShopIsTheNearestSellingShopNeverAPickUpPoint) {
    struct Case {
        std::string sonCatIds;
        std::string shopId;
    };
    for (const auto& [ids, shopId] : std::vector<Case>{{"11,12", "101"}, {"41", "106"}, {"99,22", "104"}}) {
        auto answer = call("shop/category_shop", with(kWangfujing, "son_cat_id", ids));
        EXPECT_EQ(answer, json({{"shop_id", shopId}})) << ids;
    }
    EXPECT_NE(demo.post("shop/category_shop", with(kWangfujing, "son_cat_id", "99")).code(), 0);
}

TEST_F(ShopData, FavouritesArePerCustomerAndNeedAKnownShop) {
    auto session = demo.login();
    EXPECT_EQ(call("shop/favorite_add", {{"shop_id", "105"}}, session.headers()), json({{"shop_id", "105"}}));
    EXPECT_EQ(demo.server().favouriteShopsOf(session.userId), std::set<std::string>{"105"});
    EXPECT_NE(demo.post("shop/favorite_add", {{"shop_id", "999"}}, session.headers()).code(), 0);
    EXPECT_NE(demo.post("shop/favorite_add", {{"shop_id", "105"}}).code(), 0) << "needs a login";
    EXPECT_TRUE(demo.server().favouriteShopsOf(demo.login("13900000000").userId).empty());
}

TEST_F(ShopData, CategoriesCarryNumericIdsAndSubCategoryLists) {
    auto categories = call("category/get_list", {{"cate_one", "0"}});
    ASSERT_GE(categories.size(), 9u) << "more than one page of the grid";
    for (const auto& category : categories) {
        EXPECT_TRUE(category["cat_id"].is_number());
        EXPECT_TRUE(category["cat_name"].is_string());
        EXPECT_TRUE(category["cat_ids"].is_array());
        EXPECT_TRUE(category["pic"].get<std::string>().starts_with("http://"));
    }
}

TEST_F(ShopData, AdvertsAndAnnouncementFollowTheCity) {
    struct Case {
        std::string cityId;
        std::string txt;
        std::set<std::string> codes;  // "type/place"
    };
    const std::vector<Case> cases = {
        {"133", "新店开业，满20元免配送费！", {"1/1", "1/2", "1/4", "3/1"}},
        {"205", "上海门店周末坚果八折", {"1/1", "1/2", "2/1", "3/2"}},
        {"219", "", {"1/1", "1/2"}},
    };
    for (const auto& [cityId, txt, codes] : cases) {
        demo::FieldMap city = {{"province_id", "18"}, {"city_id", cityId}};
        EXPECT_EQ(call("shop/get_promotion", city), json({{"txt", txt}})) << cityId;
        std::set<std::string> seen;
        for (const auto& ad : call("ad/get_list", city)) {
            seen.insert(ad["type"].get<std::string>() + "/" + ad["place"].get<std::string>());
            EXPECT_TRUE(ad["pic"].get<std::string>().starts_with("http://"));
        }
        EXPECT_EQ(seen, codes) << cityId;
    }
}

}  // namespace
