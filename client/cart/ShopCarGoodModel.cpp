/*
 * Reads one cart line from a server answer through the kFields table, and builds its display name
 * from the goods name and its optional parts.
 */
#include "client/cart/ShopCarGoodModel.h"

#include "client/data/GoodsName.h"

namespace qb {

const RecordFields<ShopCarGoodModel> ShopCarGoodModel::kFields = {
    QB_FIELD(ShopCarGoodModel, add_time),   QB_FIELD(ShopCarGoodModel, goods_pic),
    QB_FIELD(ShopCarGoodModel, price),      QB_FIELD(ShopCarGoodModel, count),
    QB_FIELD(ShopCarGoodModel, user_id),    QB_FIELD(ShopCarGoodModel, cart_id),
    QB_FIELD(ShopCarGoodModel, type),       QB_FIELD(ShopCarGoodModel, goods_name),
    QB_FIELD(ShopCarGoodModel, goods_id),   QB_FIELD(ShopCarGoodModel, goods_pungent),
    QB_FIELD(ShopCarGoodModel, goods_unit), QB_FIELD(ShopCarGoodModel, goods_weight),
    QB_FIELD(ShopCarGoodModel, goods_type), QB_FIELD(ShopCarGoodModel, act_name),
    QB_FIELD(ShopCarGoodModel, goods_sort), QB_FIELD(ShopCarGoodModel, gift_new),
};

std::shared_ptr<ShopCarGoodModel> ShopCarGoodModel::initWithDictionary(const AnswerValue& dictionary) {
    // The whole read is the kFields table above; no key is read by hand here.
    return readShared<ShopCarGoodModel>(dictionary);
}

std::string ShopCarGoodModel::nameText() const {
    // Without a name, the pungency, weight and unit are never shown on their own.
    if (!goods_name) return {};
    return goodsNameText(*goods_name, goods_pungent.text, goods_weight.text, goods_unit.text);
}

}  // namespace qb
