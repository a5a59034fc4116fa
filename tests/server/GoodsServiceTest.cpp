/*
 * Tests goods/shop_goods, which answers a shop's goods as a tree of series, sub-categories and
 * items, and shop/search_goods. These endpoints are called without a login. shape flattens a tree
 * into "series/sub-category" strings. tiles gathers every listed item, so tests can compare the
 * layout and check the items separately.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "tests/server/ShopData.h"

namespace {

using nlohmann::json;

class ShopGoods : public qbtest::ShopData {
protected:
    // seriesId and classId default to "0", which answers the shop's whole tree.
    qbtest::AnswerJson goods(const std::string& shopId, const std::string& seriesId = "0",
                             const std::string& classId = "0") {
        return call("goods/shop_goods", {{"shop_id", shopId}, {"cat_id", seriesId}, {"son_cat_id", classId}});
    }
    // "series/sub-category" for every sub-category of a tree.
    static std::vector<std::string> shape(const qbtest::AnswerJson& tree) {
        std::vector<std::string> paths;
        for (const auto& series : tree)
            for (const auto& group : series["list"])
                paths.push_back(std::to_string(series["cat_id"].get<int>()) + "/" +
                                group["son_cat_id"].get<std::string>());
        return paths;
    }
    // Every goods item of a tree, once per sub-category it is listed in.
    static std::vector<qbtest::AnswerJson> tiles(const qbtest::AnswerJson& tree) {
        // An item under two sub-categories appears twice here.
        std::vector<qbtest::AnswerJson> all;
        for (const auto& series : tree)
            for (const auto& group : series["list"])
                for (const auto& item : group["goods_list"]) all.push_back(item);
        return all;
    }
};

TEST_F(ShopGoods, TreeIsSeriesOfTheSubCategoriesTheShopSells) {
    auto tree = goods("104");  // sells 21 and 22
    // Sub-category 21 appears under both series 2 and series 5, because each series lists the
    // sub-categories it contains.
    EXPECT_EQ(shape(tree), (std::vector<std::string>{"2/21", "2/22", "5/21"}));
    const auto& series = tree[0];
    EXPECT_EQ(series["cat_name"], "糖果巧克力");
    EXPECT_TRUE(series["cat_type"].is_number());
    // Picture links point at the local test server's address.
    EXPECT_TRUE(series["pic"].get<std::string>().starts_with("http://127.0.0.1:"));
    EXPECT_EQ(series["list"][1]["cat_name"], "巧克力");
    for (const auto& item : tiles(tree)) {
        for (auto key : {"goods_id", "goods_name", "goods_pic", "goods_price", "goods_original_price",
                         "goods_unit", "goods_weight", "goods_pungent", "goods_type", "goods_stockout",
                         "act_name", "secondary_names", "shop_name", "shop_id", "goods_spec", "goods_status"})
            EXPECT_TRUE(item[key].is_string()) << key;
        EXPECT_FALSE(item.contains("son_cat_ids")) << "the server's own key stays home";
        EXPECT_EQ(item["shop_id"], "104");
        EXPECT_EQ(item["shop_name"], "西单甜品屋");
        auto id = item["goods_id"].get<std::string>();
        // The picture path is built from the goods id.
        EXPECT_TRUE(item["goods_pic"].get<std::string>().ends_with("/pic/goods_" + id + ".png")) << id;
    }
}

TEST_F(ShopGoods, BigShopHasEnoughGoodsToScrollAndEveryKindOfTile) {
    auto all = tiles(goods("101"));
    std::set<std::string> distinct;
    int soldOut = 0, pungent = 0, cutPrice = 0, badged = 0;
    for (const auto& item : all) {
        distinct.insert(item["goods_id"].get<std::string>());
        soldOut += item["goods_stockout"] != "0";
        pungent += !item["goods_pungent"].get<std::string>().empty();
        // std::stoi throws if goods_type is not numeric.
        badged += std::stoi(item["goods_type"].get<std::string>()) < 1;
        auto listPrice = item["goods_original_price"].get<std::string>();
        cutPrice +=
            !listPrice.empty() && std::stod(listPrice) > std::stod(item["goods_price"].get<std::string>());
    }
    EXPECT_GT(soldOut, 0);
    EXPECT_GT(pungent, 0);
    EXPECT_GT(cutPrice, 0);
    EXPECT_GT(badged, 0);
    EXPECT_GE(distinct.size(), 30u);
}

TEST_F(ShopGoods, AnItemOfTwoSubCategoriesIsListedInBoth) {
    auto biscuitsAndCakes = goods("101", "5");
    std::vector<std::string> listedIn;
    for (const auto& group : biscuitsAndCakes[0]["list"])
        for (const auto& item : group["goods_list"])
            if (item["goods_name"] == "夹心饼干") listedIn.push_back(group["cat_name"]);
    // Inside series 5, this item is listed under both sub-categories, in the order shown.
    EXPECT_EQ(listedIn, (std::vector<std::string>{"饼干", "糖果"}));
}

TEST_F(ShopGoods, CategoryIdsNarrowTheTree) {
    struct Case {
        std::string seriesId;
        std::string classId;
        std::vector<std::string> shape;
    };
    // An empty id acts like "0". A series with no goods, or a sub-category from another series,
    // gives an empty tree rather than an error.
    const std::vector<Case> cases = {
        {"0", "0", {"1/11", "1/12", "2/21", "5/12", "5/21", "7/11", "9/11"}},
        {"", "", {"1/11", "1/12", "2/21", "5/12", "5/21", "7/11", "9/11"}},
        {"5", "0", {"5/12", "5/21"}},
        {"0", "21", {"2/21", "5/21"}},
        {"5", "12", {"5/12"}},
        {"3", "0", {}},   // a series the shop has nothing of
        {"1", "21", {}},  // a sub-category of another series
    };
    for (const auto& [seriesId, classId, expected] : cases)
        EXPECT_EQ(shape(goods("101", seriesId, classId)), expected) << seriesId << "/" << classId;
}

TEST_F(ShopGoods, UnknownShopIsRefused) {
    auto answer = demo.post("goods/shop_goods", {{"shop_id", "999"}, {"cat_id", "0"}, {"son_cat_id", "0"}});
    EXPECT_EQ(answer.code(), demo::BadField);
    EXPECT_EQ(answer.data()["msg"], "店铺不存在");
}

TEST_F(ShopGoods, SearchFindsNamesInTheShopsAroundThePointNearestShopFirst) {
    struct Case {
        const char* name;
        demo::FieldMap fields;
        std::vector<std::string> hits;  // "shop/goods"
    };
    const Case cases[] = {
        {"at shop 101 in Beijing",
         {{"lng", "116.417148"}, {"lat", "39.919511"}, {"goodsname", "辣"}},
         {"101/1005", "101/1012", "102/1005", "102/1012", "102/1040", "103/1005", "103/1012", "105/1040"}},
        {"listed under two sub-categories, once per shop",
         {{"lng", "116.417148"}, {"lat", "39.919511"}, {"goodsname", "夹心"}},
         {"101/1017", "104/1017", "105/1017"}},
        {"in Shanghai",
         {{"lng", "121.480700"}, {"lat", "31.235500"}, {"goodsname", "辣"}},
         {"108/1005", "108/1012", "109/1040", "110/1005", "110/1012"}},
        {"nothing near", {{"lng", "0.000000"}, {"lat", "0.000000"}, {"goodsname", "辣"}}, {}},
    };
    for (const auto& c : cases) {
        // Tags every failure inside the loop with the case's name.
        SCOPED_TRACE(c.name);
        std::vector<std::string> hits;
        // Hits are compared in answer order: the nearest shop comes first, and an item under two
        // sub-categories comes once per shop.
        for (const auto& item : call("shop/search_goods", c.fields)) {
            hits.push_back(item["shop_id"].get<std::string>() + "/" + item["goods_id"].get<std::string>());
            EXPECT_FALSE(item["shop_name"].get<std::string>().empty());
        }
        EXPECT_EQ(hits, c.hits);
    }
    // A search without goodsname is refused.
    EXPECT_EQ(demo.post("shop/search_goods", {{"lng", "116.4"}, {"lat", "39.9"}}).code(), demo::BadField);
}

}  // namespace
