#include "client/cart/ShopCarGoodModel.h"

#include <map>

#include "client/core/GoodsName.h"
#include "client/core/ServerValue.h"

namespace qb {

std::shared_ptr<ShopCarGoodModel> ShopCarGoodModel::initWithDictionary(const nlohmann::json& dictionary) {
    auto line = std::make_shared<ShopCarGoodModel>();
    if (dictionary.is_object())
        for (const auto& [key, value] : dictionary.items()) line->setValue(value, key);
    return line;
}

void ShopCarGoodModel::setValue(const nlohmann::json& value, const std::string& key) {
    if (value.is_null()) return;
    if (key == "gift_new") {
        gift_new = initWithDictionary(value);
        return;
    }
    static const std::map<std::string, nlohmann::json ShopCarGoodModel::*> kFields = {
        {"add_time", &ShopCarGoodModel::add_time},
        {"goods_pic", &ShopCarGoodModel::goods_pic},
        {"price", &ShopCarGoodModel::price},
        {"count", &ShopCarGoodModel::count},
        {"user_id", &ShopCarGoodModel::user_id},
        {"cart_id", &ShopCarGoodModel::cart_id},
        {"type", &ShopCarGoodModel::type},
        {"goods_name", &ShopCarGoodModel::goods_name},
        {"goods_id", &ShopCarGoodModel::goods_id},
        {"goods_pungent", &ShopCarGoodModel::goods_pungent},
        {"goods_unit", &ShopCarGoodModel::goods_unit},
        {"goods_weight", &ShopCarGoodModel::goods_weight},
        {"goods_type", &ShopCarGoodModel::goods_type},
        {"act_name", &ShopCarGoodModel::act_name},
        {"goods_sort", &ShopCarGoodModel::goods_sort},
    };
    if (auto field = kFields.find(key); field != kFields.end()) this->*(field->second) = value;
}

std::string ShopCarGoodModel::nameText() const {
    if (goods_name.is_null()) return {};
    auto textOnly = [](const nlohmann::json& value) {
        return ServerValue::isNonEmptyText(value) ? ServerValue::text(value) : std::string();
    };
    return goodsNameText(ServerValue::text(goods_name), textOnly(goods_pungent), textOnly(goods_weight),
                         textOnly(goods_unit));
}

CheckedInteger ShopCarGoodModel::countValue() const {
    return ServerValue::checkedInteger(count);
}

}  // namespace qb
