#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/cart/ShopCarGoodModel.h"
#include "client/core/CouponModel.h"
#include "kit/base/Object.h"

namespace qb {

// The cart of one shop as api::kCartInfo sends it: the shop, its activity texts and coupon, and the
// lines split into activity lines (with a gift) and plain lines, each list in answer order. Server
// values are kept as sent; only "shop_id" becomes text ("(null)" when missing).
class ShopCarModel : public kit::Object {
public:
    using Lines = std::vector<std::shared_ptr<ShopCarGoodModel>>;

    // Any value: a non-dictionary gives a cart without lines or coupon and the shop id "(null)".
    static std::shared_ptr<ShopCarModel> initWithDictionary(const nlohmann::json& dictionary);

    // The key-value entry point of every server key: nulls and unknown keys are ignored.
    void setValue(const nlohmann::json& value, const std::string& key);

    // Drops the gifts: every activity line is merged into the plain line of the same cart line id
    // (their counts summed; 0 when the sum cannot be held) or becomes a plain line itself; the other
    // plain lines follow in order.
    void declineActivity();
    // How many of the goods the cart holds: its activity line (the last, should there be more)
    // and all its plain lines.
    CheckedInteger countOfGoods(long long goodsId) const;
    // Whether one of its lines has the cart line id.
    bool hasCartLine(long long cartId) const;
    long long actStatus() const;

    std::string shop_id = "(null)";
    nlohmann::json shop_name, shop_deliverscope, lng, lat, shop_lng, shop_lat, act_tips1, act_tips2,
        act_tips3, act_tips4, act_tips5, act_status;
    std::shared_ptr<CouponModel> act_ticket;
    nlohmann::json act_desc, goods_list;
    Lines notGiftArray;
    Lines hasGifArray;

private:
    void splitLines();
};

}  // namespace qb
