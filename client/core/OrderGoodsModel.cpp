/*
 * Builds an order line from a server dictionary by sending each key through setValue. "gift" is
 * kept as raw JSON. Thirteen known keys write ServerValue's text of the value into the matching
 * string member through a table of member pointers. Any other key is dropped.
 */
#include "client/core/OrderGoodsModel.h"

#include <map>

#include "client/core/GoodsName.h"
#include "client/core/Money.h"
#include "client/core/ServerValue.h"

namespace qb {

std::shared_ptr<OrderGoodsModel> OrderGoodsModel::initWithDictionary(const nlohmann::json& dictionary) {
    auto line = std::make_shared<OrderGoodsModel>();
    if (dictionary.is_object())
        for (const auto& [key, value] : dictionary.items()) line->setValue(value, key);
    return line;
}

void OrderGoodsModel::setValue(const nlohmann::json& value, const std::string& key) {
    // A null keeps the earlier value, so a later null "price" cannot blank a price already set.
    if (value.is_null()) return;
    if (key == "gift") {
        gift = value;
        return;
    }
    // A function-local static, built once on first use and shared by every line.
    static const std::map<std::string, std::string OrderGoodsModel::*> kFields = {
        {"order_no", &OrderGoodsModel::order_no},
        {"type", &OrderGoodsModel::type},
        {"goods_pic", &OrderGoodsModel::goods_pic},
        {"price", &OrderGoodsModel::price},
        {"count", &OrderGoodsModel::count},
        {"user_id", &OrderGoodsModel::user_id},
        {"detail_id", &OrderGoodsModel::detail_id},
        {"goods_name", &OrderGoodsModel::goods_name},
        {"goods_price", &OrderGoodsModel::goods_price},
        {"goods_id", &OrderGoodsModel::goods_id},
        {"goods_weight", &OrderGoodsModel::goods_weight},
        {"goods_unit", &OrderGoodsModel::goods_unit},
        {"goods_pungent", &OrderGoodsModel::goods_pungent},
    };
    if (auto field = kFields.find(key); field != kFields.end())
        this->*(field->second) = ServerValue::text(value);
}

std::string OrderGoodsModel::nameText() const {
    return goodsNameText(goods_name, goods_pungent, goods_weight, goods_unit);
}

bool OrderGoodsModel::isGift() const {
    return Money::cents(price) == CheckedInteger(0);
}

}  // namespace qb
