#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/CategoryService.h"
#include "server/RouteTable.h"
#include "server/ShopService.h"

namespace demo {

// The goods of the shops, read once from goods.json: "goods/shop_goods" (a shop's goods as series ->
// sub-categories -> goods) and "shop/search_goods" (the goods whose name holds a text, in the shops
// around a point, nearest shop first). A shop sells every item of the sub-categories its "cat_ids" name; the
// series are the home page's categories. An item may belong to more than one sub-category.
class GoodsService {
public:
    struct Item {
        nlohmann::json record;  // as goods.json has it
        long long priceCents = 0;
        bool soldOut = false;
        std::set<std::string> classIds;  // sub-categories
    };

    // Throws std::runtime_error when goods.json is missing, not a JSON object, or has a price that
    // is not a yuan text.
    GoodsService(const std::filesystem::path& dataDir, const ShopService& shops,
                 const CategoryService& categories);

    void addRoutes(RouteTable& routes) const;

    // The item when the shop sells it, else null.
    const Item* itemIn(const nlohmann::json& shop, const std::string& goodsId) const;
    // Whether the app's customers may buy the item there: a shop whose "shop_hyx_button" is 0 keeps
    // series 2 to its members, so an item listed under no other series of the shop is not for them.
    bool isForSale(const nlohmann::json& shop, const Item& item) const;

private:
    nlohmann::json shopGoods(const Call& call) const;
    nlohmann::json searchGoods(const Call& call) const;
    nlohmann::json classRecord(const Call& call, const nlohmann::json& shop,
                               const std::string& classId) const;
    nlohmann::json goodsRecord(const Call& call, const nlohmann::json& shop, const Item& item) const;

    const ShopService& shops_;
    const CategoryService& categories_;
    std::map<std::string, std::string> classNames_;  // sub-category id -> name
    std::vector<Item> items_;                        // in the order of goods.json
};

}  // namespace demo
