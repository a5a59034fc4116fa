#pragma once

// The goods the grid benchmarks show: many items, every kind of tile, no pictures to fetch.
#include <string>

#include <nlohmann/json.hpp>

namespace qbbench {

inline constexpr int kClassCount = 10;
inline constexpr int kGoodsPerClass = 30;

// Item `index`: a spicy snack whose price, list price, activity and stock vary with the index.
inline nlohmann::json goodsItem(int index) {
    int g = index % kGoodsPerClass;
    return {{"goods_id", std::to_string(1000 + index)},
            {"goods_name", "香辣牛肉干 " + std::to_string(g)},
            {"goods_price", std::to_string(5 + g % 20) + ".50"},
            {"goods_original_price", std::to_string(8 + g % 20) + ".00"},
            {"goods_weight", "100g"},
            {"goods_unit", "袋"},
            {"act_name", g % 3 == 0 ? "满20减5" : ""},
            {"goods_stockout", g % 7 == 0 ? "1" : "0"}};
}

// One series of kClassCount sub-categories, kGoodsPerClass goods each.
inline nlohmann::json goodsTree() {
    auto classes = nlohmann::json::array();
    for (int c = 0; c < kClassCount; ++c) {
        auto goods = nlohmann::json::array();
        for (int g = 0; g < kGoodsPerClass; ++g) goods.push_back(goodsItem(c * kGoodsPerClass + g));
        classes.push_back({{"son_cat_id", std::to_string(11 + c)},
                           {"cat_name", "肉干 " + std::to_string(c)},
                           {"goods_list", goods}});
    }
    return nlohmann::json::array({{{"cat_id", 1}, {"cat_name", "膨化食品"}, {"list", classes}}});
}

}  // namespace qbbench
