/*
 * Reads one order line from an answer value. readShared fills the fields named in kFields, then
 * initWithDictionary reads "gift" itself, so a gift becomes a nested line of the same type.
 * kKeysReadByHand lists that key with the line's own shape beside the table.
 */
#include "client/data/OrderGoodsModel.h"

#include "client/data/GoodsName.h"

namespace qb {

const RecordFields<OrderGoodsModel> OrderGoodsModel::kFields = {
    QB_FIELD(OrderGoodsModel, order_no),      QB_FIELD(OrderGoodsModel, type),
    QB_FIELD(OrderGoodsModel, goods_pic),     QB_FIELD(OrderGoodsModel, price),
    QB_FIELD(OrderGoodsModel, count),         QB_FIELD(OrderGoodsModel, user_id),
    QB_FIELD(OrderGoodsModel, detail_id),     QB_FIELD(OrderGoodsModel, goods_name),
    QB_FIELD(OrderGoodsModel, goods_price),   QB_FIELD(OrderGoodsModel, goods_id),
    QB_FIELD(OrderGoodsModel, goods_weight),  QB_FIELD(OrderGoodsModel, goods_unit),
    QB_FIELD(OrderGoodsModel, goods_pungent),
};

const std::vector<ValueShape::Field> OrderGoodsModel::kKeysReadByHand = {
    {"gift", &shapeFor<OrderGoodsModel>}};

std::shared_ptr<OrderGoodsModel> OrderGoodsModel::initWithDictionary(const AnswerValue& dictionary) {
    auto line = readShared<OrderGoodsModel>(dictionary);
    // Only an object recurses. A null, a text or a list under "gift" leaves gift null, so hasGift
    // stays false. A gift's own "gift" object would be read the same way, one level deeper.
    if (auto gift = dictionary["gift"]; gift.isObject()) line->gift = initWithDictionary(gift);
    return line;
}

std::string OrderGoodsModel::nameText() const {
    return goodsNameText(goods_name, goods_pungent, goods_weight, goods_unit);
}

bool OrderGoodsModel::isGift() const {
    // Compares the price as read, not its text as sent.
    return price.value == Cents{0};
}

}  // namespace qb
