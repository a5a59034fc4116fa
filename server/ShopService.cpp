/*
 * Answers the shop routes from the list that shops_ loads from shops.json, and keeps favourites as
 * rows of the store's favourites table. Lists around a point go through byDistance, which pairs
 * every shop with its distance from the call's "lat"/"lng" and sorts them nearest first.
 * placedAround then drops those beyond kAroundRadius, and answerRecord shapes each shop for the
 * answer. Single-shop routes find their record through requestedShop, which refuses an unknown
 * "shop_id" with BadField. Records pass between these steps as pointers and references into the
 * loaded list.
 */
#include "server/ShopService.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "server/Envelope.h"
#include "server/Money.h"

namespace demo {

namespace {

// The radius is in metres, so metresBetween answers in metres.
constexpr double kEarthRadius = 6'378'137;
constexpr int kPickUpPoint = 3;

// strtod gives 0 for text it cannot read, so a missing or bad coordinate or score counts as 0.
double number(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

// Great-circle distance in metres between two BD-09 points.
double metresBetween(double lat1, double lng1, double lat2, double lng2) {
    auto radians = [](double degrees) { return degrees * M_PI / 180; };
    double dLat = radians(lat2 - lat1), dLng = radians(lng2 - lng1);
    // This is the haversine formula. For example, points one degree of latitude apart give dLat ≈
    // 0.017453 and a ≈ 7.615e-5, and 2 × 6,378,137 × asin(0.0087266) ≈ 111,319 m.
    double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
               std::cos(radians(lat1)) * std::cos(radians(lat2)) * std::sin(dLng / 2) * std::sin(dLng / 2);
    // Clamping to 1 keeps asin's argument inside its domain when rounding pushes a just above 1
    // for nearly opposite points.
    return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

// Empty pieces are skipped and repeats collapse, so "12,,34,12" gives {"12", "34"}.
std::set<std::string> splitIds(const std::string& text) {
    std::set<std::string> ids;
    std::stringstream in(text);
    for (std::string id; std::getline(in, id, ',');)
        if (!id.empty()) ids.insert(id);
    return ids;
}

}  // namespace

ShopService::ShopService(const std::filesystem::path& dataDir, StateStore& store)
    : shops_(dataDir / "shops.json", LazyDataFile::Kind::List), store_(store) {}

void ShopService::addRoutes(RouteTable& routes) {
    routes.add("shop/near_list", Access::Public, [this](const Call& call) { return nearList(call); });
    routes.add("shop/love_shop", Access::Public, [this](const Call& call) { return loveShop(call); });
    routes.add("shop/category_shop", Access::Public, [this](const Call& call) { return categoryShop(call); });
    routes.add("shop/area_shop", Access::Public, [this](const Call& call) { return areaShop(call); });
    routes.add("shop/get_info", Access::Public, [this](const Call& call) { return info(call); });
    routes.add("shop/favorite_add", Access::LoggedIn, [this](const Call& call) { return favoriteAdd(call); });
    routes.add("shop/favorite_del", Access::LoggedIn, [this](const Call& call) { return favoriteDel(call); });
    routes.add("shop/favorite_shops", Access::LoggedIn,
               [this](const Call& call) { return favoriteShops(call); });
}

std::set<std::string> ShopService::favouritesOf(const std::string& userId) {
    std::set<std::string> held;
    for (auto rows = store_.query("SELECT shop_id FROM favourites WHERE user_id = ?1", userId); rows.next();)
        held.insert(rows.text(0));
    return held;
}

// This is a linear search in the data's order, so of two shops sharing an id the first wins. kNone
// is static so that the null answer can be returned by reference, like a found record.
const nlohmann::json& ShopService::shopWith(const std::string& shopId) const {
    static const nlohmann::json kNone;
    const auto& shops = shops_.value();
    auto found = std::find_if(shops.begin(), shops.end(), [&](const nlohmann::json& shop) {
        return shop.value("shop_id", "") == shopId;
    });
    return found == shops.end() ? kNone : *found;
}

// For example, with a fee of 500 and free delivery from 2000, goods of 1999 cents pay 500 and
// goods of 2000 pay 0. Without a free-from amount the fee always applies.
long long ShopService::DeliveryTerms::feeFor(long long goodsCents) const {
    return freeFromCents && goodsCents >= *freeFromCents ? 0 : feeCents;
}

std::string ShopService::DeliveryTerms::promise() const {
    if (!freeFromCents) return "";
    // Whole yuan drop the cents, so 2000 gives "20"; any other amount is formatted by Money::yuan.
    auto amount = *freeFromCents % 100 ? Money::yuan(*freeFromCents) : std::to_string(*freeFromCents / 100);
    return "满" + amount + "元免配送费";
}

// A fee that Money::cents cannot read counts as 0, and an unreadable free-from amount leaves the
// fee always due.
ShopService::DeliveryTerms ShopService::deliveryTermsOf(const nlohmann::json& shop) {
    return {Money::cents(shop.value("shop_deliverfee", "")).value_or(0),
            Money::cents(shop.value("free_delivery_from", ""))};
}

const nlohmann::json& ShopService::requestedShop(const Call& call) const {
    const auto& shop = shopWith(call.requiredField("shop_id"));
    if (shop.is_null()) throw CallError(EnvelopeCode::BadField, "店铺不存在");
    return shop;
}

// One matching row is enough; next() reports whether the query found any.
bool ShopService::isFavourite(const std::string& userId, const std::string& shopId) {
    return store_.query("SELECT 1 FROM favourites WHERE user_id = ?1 AND shop_id = ?2", userId, shopId)
        .next();
}

// Every shop with its distance from the caller's "lat"/"lng" (0 where missing), nearest first.
std::vector<ShopService::Placed> ShopService::byDistance(const Call& call) const {
    // The caller's point is read like the shops' coordinates below, with "shop_baiduy" as latitude
    // and "shop_baidux" as longitude.
    double lat = number(call.field("lat")), lng = number(call.field("lng"));
    std::vector<Placed> placed;
    for (const auto& shop : shops_.value())
        placed.push_back({&shop, metresBetween(lat, lng, number(shop.value("shop_baiduy", "")),
                                               number(shop.value("shop_baidux", "")))});
    // The sort is stable, so shops at equal distance keep the data's order.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.metres < b.metres; });
    return placed;
}

// A shop as the lists send it: the picture as a full address, without the server's own keys.
nlohmann::json ShopService::answerRecord(const Call& call, const nlohmann::json& shop) const {
    // This works on a copy, so the loaded shop keeps the keys removed here.
    auto record = shop;
    for (auto key : {"cat_ids", "city_id", "area_id", "free_delivery_from", "detail"}) record.erase(key);
    record["shop_avatar"] = call.siteAddress(shop.value("shop_avatar", ""));
    return record;
}

std::vector<ShopService::Placed> ShopService::placedAround(const Call& call) const {
    auto placed = byDistance(call);
    // A shop exactly kAroundRadius away stays in the list.
    std::erase_if(placed, [](const Placed& shop) { return shop.metres > kAroundRadius; });
    return placed;
}

// The first "num" shops around the point: a far city's shops are no one's nearby shops, however
// few the city has.
nlohmann::json ShopService::nearList(const Call& call) const {
    // An unreadable or negative "num" becomes 0 and gives an empty list.
    auto wanted = std::max(0L, std::strtol(call.requiredField("num").c_str(), nullptr, 10));
    auto answer = nlohmann::json::array();
    for (const auto& [shop, metres] : placedAround(call)) {
        if ((long)answer.size() >= wanted) break;
        auto record = answerRecord(call, *shop);
        // The distance is rounded to whole metres.
        record["distance"] = std::round(metres);
        answer.push_back(std::move(record));
    }
    return Envelope::ok(answer);
}

std::vector<const nlohmann::json*> ShopService::shopsAround(const Call& call) const {
    std::vector<const nlohmann::json*> around;
    for (const auto& [shop, metres] : placedAround(call)) around.push_back(shop);
    return around;
}

nlohmann::json ShopService::loveShop(const Call& call) const {
    auto around = shopsAround(call);
    // Best score comes first. The sort is stable, so equal scores stay nearest first, and a shop
    // without a score counts as 0.
    std::stable_sort(around.begin(), around.end(), [](const nlohmann::json* a, const nlohmann::json* b) {
        return number(a->value("score", "")) > number(b->value("score", ""));
    });
    auto answer = nlohmann::json::array();
    for (const auto* shop : around) answer.push_back(answerRecord(call, *shop));
    return Envelope::ok(answer);
}

nlohmann::json ShopService::categoryShop(const Call& call) const {
    auto wanted = splitIds(call.requiredField("son_cat_id"));
    // Unlike the lists, this looks at every shop however far away, nearest first, and answers with
    // the first match only.
    for (const auto& [shop, metres] : byDistance(call)) {
        // Shops whose "shop_isvip" equals kPickUpPoint are never the answer.
        if (std::atoi(shop->value("shop_isvip", "").c_str()) == kPickUpPoint) continue;
        for (const auto& id : shop->value("cat_ids", nlohmann::json::array()))
            if (wanted.contains(id.get<std::string>()))
                return Envelope::ok({{"shop_id", shop->value("shop_id", "")}});
    }
    // Reached when no shop sells any of the wanted sub-categories.
    throw CallError(EnvelopeCode::BadField, "附近暂无该分类的店铺");
}

// Every shop of the area, in the data's order; none for an area of another city.
nlohmann::json ShopService::areaShop(const Call& call) const {
    // A shop must match both ids, so one with this area id under another city_id is left out.
    auto cityId = call.requiredField("city_id"), areaId = call.requiredField("area_id");
    auto answer = nlohmann::json::array();
    for (const auto& shop : shops_.value())
        if (shop.value("city_id", "") == cityId && shop.value("area_id", "") == areaId)
            answer.push_back(answerRecord(call, shop));
    return Envelope::ok(answer);
}

// The list record under the detail's names, plus the detail's own keys; the cart bar's tip is the
// shop's free delivery where it has one. "is_fav" is 0 for a caller who is not logged in.
nlohmann::json ShopService::info(const Call& call) {
    const auto& shop = requestedShop(call);
    auto record = answerRecord(call, shop);
    for (auto [listKey, detailKey] : {std::pair{"shop_deliverfee", "shop_post_fee"},
                                      std::pair{"shop_totalordercount", "shop_ordercount"}}) {
        // operator[] creates a list key the shop lacks as null, so the detail name then gets null.
        record[detailKey] = record[listKey];
        record.erase(listKey);
    }
    // The detail's keys overwrite any same-named keys of the list record.
    record.update(shop.value("detail", nlohmann::json::object()));
    if (auto promise = deliveryTermsOf(shop).promise(); !promise.empty())
        record["post_tip"] = {{"tip", promise}};
    record["is_fav"] = isFavourite(call.userId, shop.value("shop_id", "")) ? 1 : 0;
    return Envelope::ok(record);
}

nlohmann::json ShopService::favoriteAdd(const Call& call) {
    auto shopId = requestedShop(call).value("shop_id", "");
    // OR IGNORE turns an insert that the table's constraints refuse into no change, so such an add
    // still answers ok.
    store_.query("INSERT OR IGNORE INTO favourites (user_id, shop_id) VALUES (?1, ?2)", call.userId, shopId)
        .run();
    return Envelope::ok({{"shop_id", shopId}});
}

nlohmann::json ShopService::favoriteDel(const Call& call) {
    auto shopId = requestedShop(call).value("shop_id", "");
    // Deleting a favourite the customer does not hold also answers ok.
    store_.query("DELETE FROM favourites WHERE user_id = ?1 AND shop_id = ?2", call.userId, shopId).run();
    return Envelope::ok({{"msg", "ok"}});
}

// The customer's favourites in the data's order, as favourite records: the list's keys with the
// detail's order count and opening flag, and the customer's own terms with the shop. Null, not an
// empty list, for a customer without favourites.
nlohmann::json ShopService::favoriteShops(const Call& call) {
    auto held = favouritesOf(call.userId);
    auto answer = nlohmann::json::array();
    // Walking the shops rather than the held ids gives the data's order and leaves out any held id
    // that no shop has.
    for (const auto& shop : shops_.value()) {
        if (!held.contains(shop.value("shop_id", ""))) continue;
        auto record = answerRecord(call, shop);
        record["shop_ordercount"] = record["shop_totalordercount"];
        for (auto key : {"shop_totalordercount", "city_name", "score"}) record.erase(key);
        // A shop without a detail, or whose detail lacks "shop_isopen", counts as open.
        record["shop_isopen"] = shop.value("detail", nlohmann::json::object()).value("shop_isopen", "1");
        record["shopuser_free"] = "0";
        record["shopuser_status"] = "1";
        answer.push_back(std::move(record));
    }
    return Envelope::ok(answer.empty() ? nlohmann::json() : answer);
}

}  // namespace demo
