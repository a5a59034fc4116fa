#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "client/core/CheckedInteger.h"
#include "kit/base/Object.h"

namespace qb {

// One line of a shop's cart as api::kCartInfo sends it: goods, unit price, count and the server's
// cart line id, with the gift that comes with it as a nested line. Server values are kept as sent
// and read through ServerValue (count and goods id as integers, the price through Money).
class ShopCarGoodModel : public kit::Object {
public:
    // Any value: a non-dictionary gives a line with every server field empty.
    static std::shared_ptr<ShopCarGoodModel> initWithDictionary(const nlohmann::json& dictionary);

    // The key-value entry point of every server key: nulls and unknown keys are ignored; any other
    // "gift_new" (an empty text or list included) becomes a nested line.
    void setValue(const nlohmann::json& value, const std::string& key);

    // "name(pungency)weight/unit", each part only when it is a non-empty text; empty without a name.
    std::string nameText() const;
    // The count's integer value; unreadable beyond the range of long long.
    CheckedInteger countValue() const;

    nlohmann::json add_time, goods_pic, price, count, user_id, cart_id, type, goods_name, goods_id,
        goods_pungent, goods_unit, goods_weight, goods_type, act_name;
    bool isSelect = true;
    nlohmann::json goods_sort;
    std::shared_ptr<ShopCarGoodModel> gift_new;
};

}  // namespace qb
