#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "kit/base/Object.h"

namespace qb {

// One line of an order as api::kOrderList and api::kOrderDetail send it, with the gift that comes
// with it. Text fields hold a text as sent and a number as its decimal text.
class OrderGoodsModel : public kit::Object {
public:
    // Any value: a non-dictionary gives a line with every field empty.
    static std::shared_ptr<OrderGoodsModel> initWithDictionary(const nlohmann::json& dictionary);

    // Nulls leave the field as it was; keys that name no field are ignored.
    void setValue(const nlohmann::json& value, const std::string& key);

    // Whether the line carries a gift dictionary.
    bool hasGift() const { return gift.is_object(); }
    // "name(pungency)weight/unit".
    std::string nameText() const;
    // A line priced 0 is a gift; one whose price cannot be read is not.
    bool isGift() const;

    std::string order_no, type, goods_pic, price, count, user_id, detail_id, goods_name, goods_price,
        goods_id, goods_weight, goods_unit, goods_pungent;
    nlohmann::json gift;
};

}  // namespace qb
