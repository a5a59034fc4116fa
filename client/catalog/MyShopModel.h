#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace qb {

// One favourite shop. Fields keep the answer's values (null when the answer had none or null);
// `distance` is the text the list shows, measured by MyShopManager, never the answer's.
class MyShopModel {
public:
    static constexpr int kPickUpPoint = 3;

    // A record with no field set when `dictionary` is not a dictionary.
    static std::shared_ptr<MyShopModel> initWithDictionary(const nlohmann::json& dictionary);

    bool isPickUpPoint() const;

    nlohmann::json shop_id, shop_name, shop_avatar, shop_isvip, shop_opentime, shop_orderphone1,
        shop_orderphone2;
    nlohmann::json shop_baidux, shop_baiduy, shop_address, shop_delivertime, shop_deliverscope,
        shop_deliverfee;
    nlohmann::json shop_updeliverfee, shop_ordercount, shop_isopen, shopuser_free, shopuser_status;
    std::string distance;
};

}  // namespace qb
