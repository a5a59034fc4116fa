#pragma once

#include <memory>

#include <nlohmann/json.hpp>

namespace qb {

// The detail of one shop (api::kShopInfo). Fields keep the answer's values; nulls stay unset.
class ShopInfoModel {
public:
    static std::shared_ptr<ShopInfoModel> initWithDictionary(const nlohmann::json& dictionary);

    nlohmann::json shop_id, shop_name, shop_avatar, shop_address, city_name, shop_isvip;
    nlohmann::json shop_opentime, shop_delivertime, shop_deliverscope, shop_updeliverfee, shop_post_fee;
    nlohmann::json shop_orderphone1, shop_orderphone2, shop_ordercount, score, is_fav;
    nlohmann::json shop_baidux, shop_baiduy, shop_hyx_button, shop_hyx_desc, post_tip;
    nlohmann::json shop_isopen, shop_addtime, shop_type, shop_info, shop_account;
    // Not filled from the answer.
    nlohmann::json labaString;
};

}  // namespace qb
