/*
 * Serves a shop's goods and goods searches from goods.json, which the constructor reads once into
 * `items_` and `classNames_`; nothing changes either afterwards. Whether a shop sells an item
 * comes from intersecting the shop's "cat_ids" with the item's sub-categories, worked out again on
 * every call. The series come from CategoryService. The shops come from ShopService, which
 * resolves the requested shop or the shops around the caller. Both services are held by reference
 * and must outlive this one, as must the service itself once addRoutes() has registered its
 * handlers.
 */
#include "server/GoodsService.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "server/DataFile.h"
#include "server/Envelope.h"
#include "server/Money.h"

namespace demo {

namespace {

// The series a shop may keep to its members.
constexpr int kMembersSeries = 2;

// "0" or nothing asks for every series or sub-category.
bool isWanted(const std::string& filter, const std::string& id) {
    // For example, filter "3" keeps only id "3", while "" or "0" keeps every id.
    return filter.empty() || filter == "0" || filter == id;
}

std::set<std::string> classIdsOf(const nlohmann::json& record, const char* key) {
    std::set<std::string> ids;
    // A missing key gives an empty set, repeated ids collapse, and an id that is not a JSON string
    // makes get() throw.
    for (const auto& id : record.value(key, nlohmann::json::array())) ids.insert(id.get<std::string>());
    return ids;
}

GoodsService::Item itemFrom(const nlohmann::json& record) {
    auto price = Money::cents(record.value("goods_price", ""));
    // The goods id in the message points at the bad record; the load stops at the first one.
    if (!price) throw std::runtime_error("goods.json: no price for goods " + record.value("goods_id", ""));
    // Any "goods_stockout" other than "0" counts as sold out; a missing one counts as in stock.
    return {record, *price, record.value("goods_stockout", "0") != "0", classIdsOf(record, "son_cat_ids")};
}

bool sells(const std::set<std::string>& shopClasses, const GoodsService::Item& item) {
    // An item with no sub-categories is never sold by any shop.
    return std::any_of(item.classIds.begin(), item.classIds.end(),
                       [&](const std::string& id) { return shopClasses.contains(id); });
}

}  // namespace

GoodsService::GoodsService(const std::filesystem::path& dataDir, const ShopService& shops,
                           const CategoryService& categories)
    : shops_(shops), categories_(categories) {
    auto data = DataFile::sharedObject(dataDir / "goods.json");
    for (const auto& entry : data->value("classes", nlohmann::json::array()))
        classNames_[entry.value("son_cat_id", "")] = entry.value("cat_name", "");
    for (const auto& record : data->value("goods", nlohmann::json::array()))
        items_.push_back(itemFrom(record));
}

void GoodsService::addRoutes(RouteTable& routes) const {
    // The handlers capture `this`, so the service must outlive the route table's use of them.
    routes.add("goods/shop_goods", Access::Public, [this](const Call& call) { return shopGoods(call); });
    routes.add("shop/search_goods", Access::Public, [this](const Call& call) { return searchGoods(call); });
}

const GoodsService::Item* GoodsService::itemIn(const nlohmann::json& shop, const std::string& goodsId) const {
    auto shopClasses = classIdsOf(shop, "cat_ids");
    // With repeated goods ids, the first item in goods.json order that the shop sells is returned.
    auto found = std::find_if(items_.begin(), items_.end(), [&](const Item& item) {
        return item.record.value("goods_id", "") == goodsId && sells(shopClasses, item);
    });
    // The pointer stays valid because `items_` is only filled in the constructor.
    return found == items_.end() ? nullptr : &*found;
}

bool GoodsService::isForSale(const nlohmann::json& shop, const Item& item) const {
    auto shopClasses = classIdsOf(shop, "cat_ids");
    auto members = shop.value("detail", nlohmann::json::object()).value("shop_hyx_button", "1");
    // A missing "shop_hyx_button" counts as "1"; text that atoi cannot read gives 0 and so counts
    // as members-only.
    bool membersOnly = std::atoi(members.c_str()) == 0;
    for (const auto& series : categories_.categories()) {
        // For example, a members-only shop whose item lies only in sub-categories of series 2 gets
        // false.
        if (membersOnly && series.value("cat_id", 0) == kMembersSeries) continue;
        for (const auto& classId : series.value("cat_ids", std::vector<std::string>{}))
            if (shopClasses.contains(classId) && item.classIds.contains(classId)) return true;
    }
    return false;
}

// Every series with at least one sub-category the shop sells; "cat_id" and "son_cat_id" narrow the
// answer to one series and one sub-category.
nlohmann::json GoodsService::shopGoods(const Call& call) const {
    const auto& shop = shops_.requestedShop(call);
    auto shopClasses = classIdsOf(shop, "cat_ids");
    auto seriesFilter = call.field("cat_id"), classFilter = call.field("son_cat_id");
    auto answer = nlohmann::json::array();
    for (const auto& category : categories_.categories()) {
        // The numeric "cat_id" is turned into text to match the field, so cat_id 2 matches "2".
        if (!isWanted(seriesFilter, std::to_string(category.value("cat_id", 0)))) continue;
        auto classes = nlohmann::json::array();
        for (const auto& classId : category.value("cat_ids", std::vector<std::string>{}))
            if (shopClasses.contains(classId) && isWanted(classFilter, classId))
                classes.push_back(classRecord(call, shop, classId));
        // Series the shop has nothing in are left out, so a filter that matches nothing gives an
        // empty list.
        if (classes.empty()) continue;
        answer.push_back({{"cat_id", category["cat_id"]},
                          {"cat_name", category["cat_name"]},
                          {"pic", call.siteAddress(category.value("pic", ""))},
                          {"cat_type", category["cat_type"]},
                          {"list", std::move(classes)}});
    }
    return Envelope::ok(answer);
}

// Each shop's goods once, however many of its sub-categories list them.
nlohmann::json GoodsService::searchGoods(const Call& call) const {
    auto name = call.requiredField("goodsname");
    auto answer = nlohmann::json::array();
    // Shops keep the order shopsAround() gives. An item sold by two shops appears once for each,
    // with that shop's fields.
    for (const auto* shop : shops_.shopsAround(call)) {
        auto shopClasses = classIdsOf(*shop, "cat_ids");
        for (const auto& item : items_)
            if (sells(shopClasses, item) &&
                item.record.value("goods_name", "").find(name) != std::string::npos)
                answer.push_back(goodsRecord(call, *shop, item));
    }
    return Envelope::ok(answer);
}

nlohmann::json GoodsService::classRecord(const Call& call, const nlohmann::json& shop,
                                         const std::string& classId) const {
    auto goods = nlohmann::json::array();
    for (const auto& item : items_)
        if (item.classIds.contains(classId)) goods.push_back(goodsRecord(call, shop, item));
    auto name = classNames_.find(classId);
    return {{"son_cat_id", classId},
            {"cat_name", name == classNames_.end() ? "" : name->second},
            {"goods_list", std::move(goods)}};
}

// An item as the lists send it: with its shop, the picture as a full address, without the
// server's own keys.
nlohmann::json GoodsService::goodsRecord(const Call& call, const nlohmann::json& shop,
                                         const Item& item) const {
    // The record is copied, so `items_` stays untouched; the shop's id and name overwrite any that
    // goods.json gave.
    auto record = item.record;
    record.erase("son_cat_ids");
    record["goods_pic"] = call.siteAddress(item.record.value("goods_pic", ""));
    record["shop_id"] = shop.value("shop_id", "");
    record["shop_name"] = shop.value("shop_name", "");
    return record;
}

}  // namespace demo
