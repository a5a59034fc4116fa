/*
 * Checks the demo server's shop, category, advert and favourite answers through the ShopData
 * fixture. Its call() fails the test on any non-zero code and returns the answer's data.
 * Position-based lists take lat and lng and keep to shops around that point. Area and detail
 * lookups take ids. Favourites are stored per user id and read back both over HTTP and through
 * favouriteShopsOf. Picture fields are expected as full addresses on the fixture's own host.
 */
#include "server/ShopService.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/server/ShopData.h"

namespace {

using nlohmann::json;
using qbtest::ShopData;

// Near 王府井 in 北京 (BD-09).
const demo::FieldMap kWangfujing = {{"lat", "39.920011"}, {"lng", "116.417848"}};

// Distances must not decrease; previous starts at -1 so the first shop passes. Distance is a
// number while the other listed fields are strings. All three shop_isvip kinds must appear among
// the five nearest, internal keys such as cat_ids stay out, and num 0 gives an empty list.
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

// The shops of the point's own city, nearest first: a city with few shops of its own does not fill
// its list with another city's, however many the app asks for.
TEST_F(ShopData, NearListHoldsTheShopsAroundThePointNearestFirst) {
    // Each expected list is the exact order returned for num 200, so it covers both which shops
    // lie within kAroundRadius and their nearest-first order. A point with no shop nearby,
    // including a missing position read as 0, 0, still answers code 0 with an empty list.
    struct Case {
        const char* where;
        demo::FieldMap point;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"北京, the position as the app sends it",
         {{"lat", "39.9151"}, {"lng", "116.404"}},
         {"103", "101", "102", "104", "107", "105", "106"}},
        {"上海 人民广场", {{"lat", "31.2359"}, {"lng", "121.481"}}, {"108", "109", "110"}},
        {"广州 天河城", {{"lat", "23.1389"}, {"lng", "113.331"}}, {"113", "115", "114"}},
        {"深圳, 105 km from 广州's shops", {{"lat", "22.5485"}, {"lng", "114.066"}}, {"116", "118", "117"}},
        {"天津, 110 km from 北京's shops", {{"lat", "39.1244"}, {"lng", "117.208"}}, {"119", "121", "120"}},
        {"far from every shop", {{"lat", "0"}, {"lng", "0"}}, {}},
        {"no position: read as 0, 0", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        std::vector<std::string> ids;
        for (const auto& shop : call("shop/near_list", with(c.point, "num", "200"))) {
            ids.push_back(shop["shop_id"].get<std::string>());
            // No shop beyond kAroundRadius may appear. This is why the points 105 km and 110 km
            // from another city's shops list only their own.
            EXPECT_LE(shop["distance"].get<double>(), demo::ShopService::kAroundRadius);
        }
        EXPECT_EQ(ids, c.ids);
    }
}

// "num" takes that many from the front of the same order; fewer come when fewer are near.
TEST_F(ShopData, NearListPagesByTheCountAskedFor) {
    // num takes a prefix of the same seven-shop order. Negative counts act like 0 and counts above
    // seven return all seven, but omitting num altogether is refused.
    const demo::FieldMap beijing = {{"lat", "39.9151"}, {"lng", "116.404"}};
    const std::vector<std::string> all = {"103", "101", "102", "104", "107", "105", "106"};
    for (auto [num, count] : std::vector<std::pair<std::string, std::size_t>>{
             {"0", 0}, {"-3", 0}, {"1", 1}, {"3", 3}, {"7", 7}, {"10", 7}}) {
        SCOPED_TRACE(num);
        std::vector<std::string> ids;
        for (const auto& shop : call("shop/near_list", with(beijing, "num", num)))
            ids.push_back(shop["shop_id"].get<std::string>());
        // The count is cast to long for the iterator offset. For example, "10" expects 7 ids
        // because only seven shops are near.
        EXPECT_EQ(ids, std::vector<std::string>(all.begin(), all.begin() + long(count)));
    }
    EXPECT_NE(demo.post("shop/near_list", beijing).code(), 0) << "the count is required";
}

// Here the count ends the list, not the radius: 200 shops come back, the last still under 1000 m,
// and all three kinds appear among them.
TEST_F(ShopData, NearListStopsAtTheCountAskedForWhereShopsCluster) {
    // Around 湖滨 in 杭州 more shops lie within a kilometre than the app asks for.
    const demo::FieldMap hubin = {{"lat", "30.2613"}, {"lng", "120.1701"}, {"num", "200"}};
    auto shops = call("shop/near_list", hubin);
    ASSERT_EQ(shops.size(), 200u);
    EXPECT_LT(shops.back()["distance"].get<double>(), 1000);
    std::set<std::string> kinds;
    for (const auto& shop : shops) kinds.insert(shop["shop_isvip"].get<std::string>());
    EXPECT_EQ(kinds, (std::set<std::string>{"1", "2", "3"}));
}

// Area lists carry no distance, since no position is sent. An area paired with a city it does not
// belong to gives an empty array, not an error, while a missing area_id is refused.
TEST_F(ShopData, AreaShopListsTheAreasShopsWithoutDistance) {
    struct Case {
        const char* cityId;
        const char* areaId;
        std::set<std::string> kinds;
    };
    const Case cases[] = {
        {"133", "1001", {"1", "2", "3"}},  // 东城区
        {"205", "1748", {"3"}},            // 徐汇区: pick-up points only
        {"326", "2827", {"3"}},            // 越秀区: pick-up points only
        {"133", "1007", {}},               // 门头沟区: no shop
        {"205", "1001", {}},               // an area of another city
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.areaId);
        auto shops = call("shop/area_shop", {{"city_id", c.cityId}, {"area_id", c.areaId}});
        ASSERT_TRUE(shops.is_array());
        std::set<std::string> kinds;
        for (const auto& shop : shops) {
            kinds.insert(shop["shop_isvip"].get<std::string>());
            EXPECT_FALSE(shop.contains("distance"));
            EXPECT_FALSE(shop.contains("area_id")) << "the server's own keys stay home";
        }
        EXPECT_EQ(kinds, c.kinds);
    }
    EXPECT_NE(demo.post("shop/area_shop", {{"city_id", "133"}}).code(), 0) << "the area is required";
}

// With no favourites the data is null rather than an empty array, and it returns to null after
// both are removed. The entries carry the listed string fields but no distance, and without a
// login the path answers SessionExpired.
TEST_F(ShopData, FavouriteShopsAreNullUntilOneIsCollectedThenFavouriteRecords) {
    auto session = demo.login();
    EXPECT_TRUE(call("shop/favorite_shops", {}, session.headers()).is_null());
    for (auto id : {"110", "101"}) call("shop/favorite_add", {{"shop_id", id}}, session.headers());
    auto shops = call("shop/favorite_shops", {}, session.headers());
    ASSERT_EQ(shops.size(), 2u);
    EXPECT_EQ(shops[0]["shop_id"], "101");
    for (auto key : {"shop_id", "shop_name", "shop_avatar", "shop_isvip", "shop_opentime", "shop_orderphone1",
                     "shop_orderphone2", "shop_baidux", "shop_baiduy", "shop_address", "shop_delivertime",
                     "shop_deliverscope", "shop_deliverfee", "shop_updeliverfee", "shop_ordercount",
                     "shop_isopen", "shopuser_free", "shopuser_status"})
        EXPECT_TRUE(shops[1][key].is_string()) << key;
    EXPECT_FALSE(shops[0].contains("distance"));
    call("shop/favorite_del", {{"shop_id", "101"}}, session.headers());
    call("shop/favorite_del", {{"shop_id", "110"}}, session.headers());
    EXPECT_TRUE(call("shop/favorite_shops", {}, session.headers()).is_null()) << "null again, not []";
    EXPECT_EQ(demo.post("shop/favorite_shops", {}).code(), demo::SessionExpired);
}

// Every shop must name the point's city and carry no distance. At 0, 0 no city is found, so the
// list is empty.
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

// son_cat_id is a comma-separated list of category ids. An unknown id ahead of a known one (99,22)
// still finds a shop, but 99 alone is refused. The answer holds only shop_id.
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

// favorite_add echoes the shop id and stores it only for the caller. An unknown id and a call
// without a login are refused, and another user's set stays empty.
TEST_F(ShopData, FavouritesArePerCustomerAndNeedAKnownShop) {
    auto session = demo.login();
    EXPECT_EQ(call("shop/favorite_add", {{"shop_id", "105"}}, session.headers()), json({{"shop_id", "105"}}));
    EXPECT_EQ(demo.server().favouriteShopsOf(session.userId), std::set<std::string>{"105"});
    EXPECT_NE(demo.post("shop/favorite_add", {{"shop_id", "999"}}, session.headers()).code(), 0);
    EXPECT_NE(demo.post("shop/favorite_add", {{"shop_id", "105"}}).code(), 0) << "needs a login";
    EXPECT_TRUE(demo.server().favouriteShopsOf(demo.login("13900000000").userId).empty());
}

// is_fav is worked out per caller from the session headers, and no headers or a stale token read
// as 0 instead of failing. Deleting a shop that is not in the set still answers ok. An unknown id
// gives BadField and a call without a login gives SessionExpired, and neither changes the set.
TEST_F(ShopData, FavouriteDelRemovesOnlyTheCallersFavouriteAndShowsInTheDetail) {
    auto mine = demo.login(), theirs = demo.login("13900000000");
    auto isFav = [&](const demo::HeaderMap& headers) {
        return call("shop/get_info", {{"shop_id", "105"}}, headers)["is_fav"];
    };
    for (const auto* session : {&mine, &theirs})
        call("shop/favorite_add", {{"shop_id", "105"}}, session->headers());
    call("shop/favorite_add", {{"shop_id", "101"}}, mine.headers());
    EXPECT_EQ(isFav(mine.headers()), 1);
    EXPECT_EQ(isFav({}), 0) << "logged out";

    EXPECT_EQ(call("shop/favorite_del", {{"shop_id", "105"}}, mine.headers()), json({{"msg", "ok"}}));
    EXPECT_EQ(demo.server().favouriteShopsOf(mine.userId), std::set<std::string>{"101"});
    EXPECT_EQ(demo.server().favouriteShopsOf(theirs.userId), std::set<std::string>{"105"});
    EXPECT_EQ(isFav(mine.headers()), 0);
    EXPECT_EQ(isFav(theirs.headers()), 1);
    EXPECT_EQ(isFav({{"Token", "stale"}, {"Uid", mine.userId}}), 0) << "a stale session reads as logged out";

    EXPECT_EQ(call("shop/favorite_del", {{"shop_id", "105"}}, mine.headers()), json({{"msg", "ok"}}))
        << "removing a shop that is no favourite is no error";
    EXPECT_EQ(demo.post("shop/favorite_del", {{"shop_id", "999"}}, mine.headers()).code(), demo::BadField);
    EXPECT_EQ(demo.post("shop/favorite_del", {{"shop_id", "101"}}).code(), demo::SessionExpired);
    EXPECT_EQ(demo.server().favouriteShopsOf(mine.userId), std::set<std::string>{"101"});
}

// shop_deliverfee and shop_totalordercount, present in list entries, are absent from the detail,
// where shop_post_fee and shop_ordercount appear instead. Internal keys such as cat_ids, city_id
// and free_delivery_from must not appear. Without headers is_fav is 0, and post_tip is an object
// holding a tip.
TEST_F(ShopData, InfoHasTheDetailKeysUnderTheDetailsNames) {
    auto info = call("shop/get_info", {{"shop_id", "101"}});
    for (auto key :
         {"shop_id",       "shop_name",        "shop_avatar",      "shop_address",      "city_name",
          "shop_isvip",    "shop_opentime",    "shop_delivertime", "shop_deliverscope", "shop_updeliverfee",
          "shop_post_fee", "shop_orderphone1", "shop_orderphone2", "shop_ordercount",   "score",
          "shop_baidux",   "shop_baiduy",      "shop_hyx_button",  "shop_hyx_desc",     "shop_isopen",
          "shop_addtime",  "shop_type",        "shop_info",        "shop_account"})
        EXPECT_TRUE(info[key].is_string()) << key;
    for (auto key :
         {"shop_deliverfee", "shop_totalordercount", "cat_ids", "city_id", "free_delivery_from", "detail"})
        EXPECT_FALSE(info.contains(key)) << key;
    EXPECT_EQ(info["shop_post_fee"], "3");
    EXPECT_EQ(info["shop_ordercount"], "120");
    EXPECT_EQ(info["post_tip"], json({{"tip", "满20元免配送费"}}));
    EXPECT_EQ(info["is_fav"], 0);
    EXPECT_TRUE(info["shop_avatar"].get<std::string>().starts_with("http://127.0.0.1:"));
}

// shop_hyx_desc is empty exactly when shop_hyx_button is "1". post_tip's text is empty for shops
// with delivery scope 0, whether pick-up points or store-only shops.
TEST_F(ShopData, InfoTellsPickUpOnlyShopsAndClosedSeries) {
    struct Case {
        std::string shopId;
        std::string deliverScope;
        std::string seriesTwoOpen;  // shop_hyx_button
        bool hasTip;
    };
    const std::vector<Case> cases = {
        {"101", "3", "1", true},   // delivers, series 2 open
        {"104", "3", "0", true},   // series 2 closed to the customer
        {"113", "0", "1", false},  // an ordinary shop that only sells in the store
        {"103", "0", "1", false},  // a pick-up point
    };
    for (const auto& [shopId, deliverScope, seriesTwoOpen, hasTip] : cases) {
        auto info = call("shop/get_info", {{"shop_id", shopId}});
        EXPECT_EQ(info["shop_deliverscope"], deliverScope) << shopId;
        EXPECT_EQ(info["shop_hyx_button"], seriesTwoOpen) << shopId;
        EXPECT_EQ(info["shop_hyx_desc"].get<std::string>().empty(), seriesTwoOpen == "1") << shopId;
        EXPECT_EQ(info["post_tip"]["tip"].get<std::string>().empty(), !hasTip) << shopId;
    }
}

// An unknown id and an empty one both answer BadField, each with its own message.
TEST_F(ShopData, InfoRefusesAnUnknownOrMissingShop) {
    for (auto [shopId, msg] : {std::pair{"999", "店铺不存在"}, std::pair{"", "缺少参数：shop_id"}}) {
        auto answer = demo.post("shop/get_info", {{"shop_id", shopId}});
        EXPECT_EQ(answer.code(), demo::BadField) << shopId;
        EXPECT_EQ(answer.data()["msg"], msg) << shopId;
    }
}

// With a shop_id the answer holds both txt and img. img is the fixture's address plus the picture
// path, or empty when there is none. With only province and city ids, the city form answers with
// txt alone.
TEST_F(ShopData, ShopPromotionHasTextAndPictureAndTheCityFormStays) {
    struct Case {
        std::string shopId;
        std::string txt;
        std::string picture;  // path, "" for none
    };
    const std::vector<Case> cases = {
        {"101", "王府井店新品上架，薯片买二送一", "/pic/promotion_101.png"},
        {"104", "", "/pic/promotion_104.png"},
        {"105", "坚果节：满50减10", ""},
        {"102", "", ""},
    };
    auto site = "http://127.0.0.1:" + std::to_string(demo.port());
    for (const auto& [shopId, txt, picture] : cases) {
        auto promotion = call("shop/get_promotion", {{"shop_id", shopId}});
        EXPECT_EQ(promotion, json({{"txt", txt}, {"img", picture.empty() ? "" : site + picture}})) << shopId;
    }
    EXPECT_EQ(call("shop/get_promotion", {{"province_id", "18"}, {"city_id", "205"}}),
              json({{"txt", "上海门店周末坚果八折"}}));
}

// At least nine categories are required so the grid spans more than one page. cat_id is a number
// here, unlike the string ids elsewhere.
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

// The city's announcement comes from get_promotion sent without a shop_id. Adverts are compared as
// the set of "type/place" pairs, and city 219 has no announcement yet still gets adverts at 1/1
// and 1/2.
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
