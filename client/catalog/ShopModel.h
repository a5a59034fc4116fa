#pragma once

#include <memory>

#include <nlohmann/json.hpp>

namespace qb {

// One shop of a shop list. Fields keep the answer's values (null when the answer had none); the
// distance in metres is the answer's, or else measured from the session's last position and cut
// to two decimals.
class ShopModel {
public:
    static constexpr int kVipShop = 1;
    static constexpr int kOrdinaryShop = 2;
    static constexpr int kPickUpPoint = 3;

    static std::shared_ptr<ShopModel> initWithDictionary(const nlohmann::json& dictionary);

    // The kind code's integer value.
    long long kind() const;
    bool isPickUpPoint() const { return kind() == kPickUpPoint; }
    // The shop's point: latitude `shop_baiduy`, longitude `shop_baidux` (0 where missing).
    double latitude() const;
    double longitude() const;

    nlohmann::json shop_id, shop_name, shop_avatar, shop_address, city_name, shop_isvip;
    nlohmann::json shop_opentime, shop_delivertime, shop_deliverfee, shop_updeliverfee, shop_deliverscope;
    nlohmann::json shop_orderphone1, shop_orderphone2, shop_totalordercount;
    nlohmann::json shop_baidux, shop_baiduy, score, distance;
    nlohmann::json shop_opentime1, shop_opentime2, shop_delivertime1, shop_delivertime2;
};

}  // namespace qb
