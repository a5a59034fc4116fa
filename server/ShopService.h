#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/LazyDataFile.h"
#include "server/RouteTable.h"
#include "server/StateStore.h"

namespace demo {

// The chain's shops, read from shops.json when first asked for: "shop/near_list" (the shops around a
// point, nearest first, with the distance), "shop/love_shop" (the shops around a point, best rated first),
// "shop/category_shop" (the nearest shop selling one of some sub-categories), "shop/area_shop" (the
// shops of one city's area), "shop/get_info" (one shop's detail, with whether the caller holds it
// as a favourite) and "shop/favorite_add" / "shop/favorite_del" / "shop/favorite_shops" (each
// customer's favourites).
class ShopService {
public:
    // What delivery costs at a shop: its "shop_deliverfee", waived from its "free_delivery_from" when
    // it has one. The shop's pages, its cart bar and its orders all go by these terms.
    struct DeliveryTerms {
        long long feeCents = 0;
        std::optional<long long> freeFromCents;

        long long feeFor(long long goodsCents) const;
        // "满20元免配送费", or "" for a shop whose fee always applies.
        std::string promise() const;
    };

    // Throws std::runtime_error when shops.json is missing; a file that is not a JSON list fails the
    // calls that read it. The favourites are records of the store.
    ShopService(const std::filesystem::path& dataDir, StateStore& store);

    void addRoutes(RouteTable& routes);

    // How far around a point the lists of shops around it look, in metres: a city's own shops, not
    // those of the next city (天津 lies 110 km from 北京, 苏州 85 km from 上海).
    static constexpr double kAroundRadius = 80'000;

    // The customer's favourite shop ids (tests).
    std::set<std::string> favouritesOf(const std::string& userId);
    bool isFavourite(const std::string& userId, const std::string& shopId);
    // The shops within kAroundRadius of the call's "lat"/"lng", nearest first.
    std::vector<const nlohmann::json*> shopsAround(const Call& call) const;
    // The record of the call's "shop_id"; refuses the call when there is no such shop.
    const nlohmann::json& requestedShop(const Call& call) const;
    // The shop's record as shops.json has it, or null.
    const nlohmann::json& shopWith(const std::string& shopId) const;
    static DeliveryTerms deliveryTermsOf(const nlohmann::json& shop);

private:
    struct Placed {
        const nlohmann::json* shop;
        double metres;
    };

    std::vector<Placed> byDistance(const Call& call) const;
    std::vector<Placed> placedAround(const Call& call) const;
    nlohmann::json answerRecord(const Call& call, const nlohmann::json& shop) const;

    nlohmann::json nearList(const Call& call) const;
    nlohmann::json loveShop(const Call& call) const;
    nlohmann::json categoryShop(const Call& call) const;
    nlohmann::json areaShop(const Call& call) const;
    nlohmann::json info(const Call& call);
    nlohmann::json favoriteAdd(const Call& call);
    nlohmann::json favoriteDel(const Call& call);
    nlohmann::json favoriteShops(const Call& call);

    LazyDataFile shops_;
    StateStore& store_;
};

}  // namespace demo
