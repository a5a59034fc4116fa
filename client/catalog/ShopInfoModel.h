#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/data/AnswerShapes.h"
#include "client/data/AnswerValue.h"
#include "client/data/RecordReader.h"

namespace qb {

// The detail of one shop (api::kShopInfo). Fields the answer left out or sent as null stay empty.
class ShopInfoModel {
public:
    // The shop's cart-bar activity, under "tip".
    struct PostTip {
        static const RecordFields<PostTip> kFields;
        ShownText tip;
    };

    static const RecordFields<ShopInfoModel> kFields;

    static std::shared_ptr<ShopInfoModel> initWithDictionary(const AnswerValue& dictionary);

    std::string shop_id, shop_name, shop_avatar, shop_address, city_name;
    long long shop_isvip = 0;
    std::string shop_opentime, shop_delivertime;
    // Drawn in the facts; 0 km means pick-up in the store only.
    Shown<long long> shop_deliverscope;
    std::string shop_updeliverfee;
    double shop_post_fee = 0;
    ShownText shop_orderphone1, shop_orderphone2;
    std::string shop_ordercount;
    // The rating; absent when the answer had none.
    std::optional<double> score;
    long long is_fav = 0;
    double shop_baidux = 0, shop_baiduy = 0;
    // 0 closes the member series to the customer; absent when the answer had none.
    std::optional<long long> shop_hyx_button;
    std::string shop_hyx_desc;
    PostTip post_tip;
    std::string shop_isopen, shop_addtime, shop_type, shop_info, shop_account;
    // Not filled from the answer.
    std::string labaString;
};

}  // namespace qb
