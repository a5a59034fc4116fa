/*
 * Tests the manager that loads one shop's goods tree (series, then sub-categories, then goods)
 * from "goods/shop_goods" and answers lookups by series id. The fixture's load scripts the answer,
 * starts refreshWithCompelete, waits, and returns how often the completion ran. The tests cover
 * the request fields, the numeric match of series ids, answers that carry no series, and a manager
 * released while its request is still in flight.
 */
#include <gtest/gtest.h>

#include "client/catalog/ShopDetailDataManger.h"
#include "client/core/ServerValue.h"
#include "tests/client/ClientTest.h"

namespace qb {
namespace {

using nlohmann::json;

// The series id may be a number or a string, so both forms reach the manager.
json series(json id, json classes) { return {{"cat_id", id}, {"cat_name", "系列"}, {"list", classes}}; }
json subCategory(const std::string& id, int goodsCount) {
    json goods = json::array();
    // Goods ids are "<sub-category id>-<index>", giving each sub-category goodsCount distinct
    // items.
    for (int i = 0; i < goodsCount; ++i) goods.push_back({{"goods_id", id + "-" + std::to_string(i)}});
    return {{"son_cat_id", id}, {"cat_name", "分类" + id}, {"goods_list", goods}};
}

class ShopDetailDataMangerTest : public ClientTest {
protected:
    // Loads the tree once with `answer` as the goods list; answers how often the completion ran.
    int load(const json& answer) {
        app.server().script("goods/shop_goods", demo::ScriptedAnswer::withEnvelope(0, answer));
        int completions = 0;
        manager->refreshWithCompelete([&] { ++completions; });
        app.waitForRequests();
        return completions;
    }
    std::vector<std::string> classIds(const std::string& seriesId) const {
        std::vector<std::string> ids;
        auto classes = manager->getAclssArrayWith(seriesId);
        // getAclssArrayWith returns an optional; value() throws std::bad_optional_access for an
        // unknown series, so this helper is only used with ids that exist.
        for (const auto& c : classes.value()) ids.push_back(ServerValue::text(c->son_cat_id));
        return ids;
    }

    std::shared_ptr<ShopDetailDataManger> manager = ShopDetailDataManger::initWithShopId("12");
};

TEST_F(ShopDetailDataMangerTest, AsksForTheWholeTreeOfItsShop) {
    load(json::array({series(1, {subCategory("11", 1)})}));
    auto request = app.server().requests().back();
    EXPECT_EQ(request.path, "goods/shop_goods");
    EXPECT_EQ(request.fields.at("shop_id"), "12");
    // Zero for both "cat_id" and "son_cat_id" asks for the whole tree rather than a single
    // category.
    EXPECT_EQ(request.fields.at("cat_id"), "0");
    EXPECT_EQ(request.fields.at("son_cat_id"), "0");
}

TEST_F(ShopDetailDataMangerTest, LooksUpSubCategoriesBySeriesNumber) {
    // Series 2 is given as a string and series 1 as a number. The lookup "02" still finds series
    // 2, so ids are compared as numbers.
    load(json::array({series("2", {subCategory("21", 3)}), series(1, {subCategory("11", 2), subCategory("12", 1)})}));
    EXPECT_EQ(classIds("1"), (std::vector<std::string>{"11", "12"}));
    EXPECT_EQ(classIds("02"), (std::vector<std::string>{"21"}));  // compared as numbers
    // An empty id yields an empty list, while an unknown id "9" yields no value. getDataWithSeries
    // flattens the goods of every sub-category: 2 + 1 = 3 for series 1.
    EXPECT_TRUE(manager->getAclssArrayWith("")->empty());
    EXPECT_FALSE(manager->getAclssArrayWith("9").has_value());
    EXPECT_EQ(manager->getDataWithSeries("1").size(), 3u);
    EXPECT_TRUE(manager->getDataWithSeries("9").empty());
}

TEST_F(ShopDetailDataMangerTest, AnAnswerWithoutSeriesKeepsTheTreeAndStillCompletes) {
    // An empty first answer still runs the completion once and stores no series.
    EXPECT_EQ(load(json::array()), 1);
    EXPECT_FALSE(manager->getSeries().has_value());
    EXPECT_EQ(load(json::array({series(1, {subCategory("11", 1)})})), 1);
    // After one real load, an empty array, an object and a plain string each complete once and
    // keep the one-series tree.
    for (const json& empty : {json::array(), json::object(), json("none")}) {
        EXPECT_EQ(load(empty), 1) << empty.dump();
        ASSERT_TRUE(manager->getSeries().has_value());
        EXPECT_EQ(manager->getSeries()->size(), 1u) << empty.dump();
    }
}

TEST_F(ShopDetailDataMangerTest, AReleasedManagerDropsItsAnswer) {
    app.server().script("goods/shop_goods", demo::ScriptedAnswer::withEnvelope(0, json::array({series(1, {})})));
    bool completed = false;
    manager->refreshWithCompelete([&] { completed = true; });
    // The fixture's pointer is dropped before the answer arrives. The completion must then not
    // run, and the manager's release line must be in the log.
    manager.reset();
    app.waitForRequests();
    EXPECT_FALSE(completed);
    EXPECT_TRUE(app.log().contains("ShopDetailDataManger 释放了"));
}

}  // namespace
}  // namespace qb
