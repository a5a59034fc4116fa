/*
 * Tests for the catalogue records built from server dictionaries: goods, shops, shop info, series,
 * categories and banners. They cover how nulls, absent keys, twin keys, numbers sent as text and
 * answers that are not dictionaries are read. They also cover how a shop's distance is taken from
 * the answer or measured from the user's real location. The User singleton is restored before and
 * after each test, so a location set by one test never reaches another.
 */
#include <gtest/gtest.h>

#include "client/catalog/CategoryModel.h"
#include "client/catalog/SeriesModel.h"
#include "client/catalog/ShopInfoModel.h"
#include "client/catalog/ShopModel.h"
#include "client/data/BannerModel.h"
#include "client/data/GatewayAnswer.h"
#include "client/data/User.h"

namespace qb {
namespace {

using nlohmann::json;

class CatalogRecords : public ::testing::Test {
protected:
    CatalogRecords() { User::shareInstance().restore(); }
    ~CatalogRecords() override { User::shareInstance().restore(); }

    static void locateAt(double latitude, double longitude) {
        User::shareInstance().setRealLocation({{latitude, longitude}});
    }
};

// Goods turns a null into an empty text. The other records skip a null and leave the field unset.
// Unknown keys are ignored by all of them.
TEST_F(CatalogRecords, NullsAreSkippedExceptByGoodsWhichStoreEmptyText) {
    auto goods =
        Goods::initWithDictionary(json{{"goods_pic", nullptr}, {"goods_price", "3.50"}, {"unknown", 1}});
    EXPECT_EQ(goods->goods_pic, "");
    EXPECT_EQ(goods->goods_price.text, "3.50");
    EXPECT_EQ(goods->goods_price.value, 3.5);
    EXPECT_EQ(goods->goods_name, "") << "absent keys stay unset";

    auto shop = ShopModel::initWithDictionary(json{{"shop_name", nullptr}, {"shop_isvip", 3}, {"nope", "x"}});
    EXPECT_EQ(shop->shop_name, "");
    // A kind sent as the number 3 is read the same as the text "3", which marks a pick-up point.
    EXPECT_TRUE(shop->isPickUpPoint()) << "a numeric kind reads like its text";

    auto info =
        ShopInfoModel::initWithDictionary(json{{"post_tip", {{"tip", "满30减5"}}}, {"score", nullptr}});
    EXPECT_EQ(info->post_tip.tip.text, "满30减5");
    EXPECT_FALSE(info->score);

    auto banner =
        BannerModel::initWithDictionary(json{{"url", nullptr}, {"type", 2}, {"place", "4"}, {"x", 1}});
    EXPECT_EQ(banner->url.text, "");
    // A null url leaves an empty text whose isText flag stays false. The type and place codes come
    // from a number or a text alike.
    EXPECT_FALSE(banner->url.isText);
    EXPECT_EQ(banner->typeCode(), 2);
    EXPECT_EQ(banner->placeCode(), 4);
}

// Of twin "post_tip" keys the last wins whole, on the parsed bytes and on the JSON reader taken for a
// body with an integer -0 alike: a tip followed by a 0 leaves the cart bar without one.
TEST_F(CatalogRecords, TheLastOfTwinPostTipsWinsOnEitherReader) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"code":0,"data":{"shop_name":"A","post_tip":{"tip":"满50减5"},"post_tip":0}})", ""},
        {R"({"code":0,"data":{"shop_name":"A","post_tip":{"tip":"满50减5"},"post_tip":0,"z":-0}})", ""},
        {R"({"code":0,"data":{"shop_name":"A","post_tip":0,"post_tip":{"tip":"满50减5"}}})", "满50减5"},
        {R"({"code":0,"data":{"shop_name":"A","post_tip":0,"post_tip":{"tip":"满50减5"},"z":-0}})",
         "满50减5"},
    };
    // The body goes through the gateway unwrap first, so the twin-key rule is tested on the record
    // built from the unwrapped data.
    for (const auto& [body, tip] : cases) {
        auto answer = GatewayAnswer::unwrap(body);
        auto info = ShopInfoModel::initWithDictionary(answer.data);
        EXPECT_EQ(info->shop_name, "A") << body;
        EXPECT_EQ(info->post_tip.tip.text, tip) << body;
    }
}

// The user is placed at latitude 0, longitude 0. A "distance" key, given as a number or as text,
// is kept as it is, even when coordinates are also sent. Without one, or when it is null, the
// distance is measured from the shop's coordinates.
TEST_F(CatalogRecords, ShopDistanceIsKeptFromTheAnswerOrMeasuredAndCut) {
    locateAt(0, 0);
    struct Case {
        json dictionary;
        const char* distance;
    };
    const std::vector<Case> cases = {
        {{{"distance", 350}, {"shop_baiduy", "0.0111"}}, "350"},
        {{{"distance", "350"}}, "350"},
        // 1235.6463... m: cut to 1235.64, where rounding would give 1235.65.
        {{{"shop_baiduy", "0.0111"}, {"shop_baidux", "0"}}, "1235.64"},
        {{{"distance", nullptr}, {"shop_baiduy", "0.0111"}}, "1235.64"},
        {{{"shop_baidux", "0.0111"}}, "1235.64"},
        {"not a dictionary", "0"},
    };
    for (const auto& [dictionary, distance] : cases)
        EXPECT_EQ(ShopModel::initWithDictionary(dictionary)->distance.text, distance) << dictionary.dump();
    // The numeric value drops the fraction, so 350.5 becomes 350.
    EXPECT_EQ(ShopModel::initWithDictionary(json{{"distance", "350.5"}})->distance.value, 350)
        << "whole metres";
}

// With the restored user and no real location, coordinates alone give 0.
TEST_F(CatalogRecords, ShopDistanceWithoutAPositionIsZero) {
    auto distance =
        ShopModel::initWithDictionary(json{{"shop_baiduy", "39.9"}, {"shop_baidux", "116.4"}})->distance;
    EXPECT_EQ(distance.text, "0");
    EXPECT_EQ(distance.value, 0);
}

// Nested lists become records. A null goods list stays unset, while an empty array gives a set but
// empty list; the same holds for the top "list".
TEST_F(CatalogRecords, SeriesTurnNestedListsIntoRecords) {
    auto series = SeriesModel::initWithDictionary(
        json{{"cat_id", 2},
             {"cat_name", "零食"},
             {"list",
              {{{"cat_name", "薯片"}, {"goods_list", {{{"goods_id", "7"}}, {{"goods_id", "8"}}}}},
               {{"cat_name", "饼干"}, {"goods_list", nullptr}},
               {{"cat_name", "糖果"}, {"goods_list", json::array()}}}}});
    ASSERT_TRUE(series->list);
    ASSERT_EQ(series->list->size(), 3u);
    const auto& chips = *series->list->at(0);
    EXPECT_EQ(chips.cat_name, "薯片");
    ASSERT_TRUE(chips.goods_list);
    ASSERT_EQ(chips.goods_list->size(), 2u);
    EXPECT_EQ(chips.goods_list->at(1)->goods_id, "8");
    EXPECT_FALSE(series->list->at(1)->goods_list) << "null list: no goods";
    ASSERT_TRUE(series->list->at(2)->goods_list);
    EXPECT_TRUE(series->list->at(2)->goods_list->empty());

    EXPECT_FALSE(SeriesModel::initWithDictionary(json{{"list", nullptr}})->list);
    EXPECT_TRUE(SeriesModel::initWithDictionary(json{{"list", json::array()}})->list->empty());
}

// "007" reads as 7. Sub-category ids, mixed text and numbers, are joined with commas; an empty
// list or input that is not a dictionary joins to "". A banner's activity id is the url's last
// path segment, or the whole url when it has no slash.
TEST_F(CatalogRecords, CategoryJoinsItsSubCategoryIdsAndBannerNamesItsActivity) {
    auto category = CategoryModel::initWithDictionary(json{{"cat_id", "007"}, {"cat_ids", {"11", 12, "13"}}});
    EXPECT_EQ(category->categoryId(), 7);
    EXPECT_EQ(category->joinedCatIds(), "11,12,13");
    EXPECT_EQ(CategoryModel::initWithDictionary(json{{"cat_ids", json::array()}})->joinedCatIds(), "");
    EXPECT_EQ(CategoryModel::initWithDictionary(json("x"))->joinedCatIds(), "");

    EXPECT_EQ(BannerModel::initWithDictionary(json{{"url", "http://a/app/activity/105"}})->activityId(),
              "105");
    EXPECT_EQ(BannerModel::initWithDictionary(json{{"url", "105"}})->activityId(), "105");
    EXPECT_EQ(BannerModel::initWithDictionary(json::object())->activityId(), "");
}

}  // namespace
}  // namespace qb
