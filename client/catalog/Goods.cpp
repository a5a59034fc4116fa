/*
 * Reads one goods item from a server answer. The field table names every member the record reader
 * fills, and initWithDictionary then derives cartPrice from the same goods_price entry.
 */
#include "client/catalog/Goods.h"

namespace qb {

// readShared fills only the members listed here; a member left off this list keeps its default
// value.
const RecordFields<Goods> Goods::kFields{
    {QB_FIELD(Goods, goods_id), QB_FIELD(Goods, goods_name), QB_FIELD(Goods, goods_pic),
     QB_FIELD(Goods, goods_price), QB_FIELD(Goods, goods_original_price), QB_FIELD(Goods, goods_unit),
     QB_FIELD(Goods, goods_weight), QB_FIELD(Goods, goods_pungent), QB_FIELD(Goods, goods_type),
     QB_FIELD(Goods, goods_stockout), QB_FIELD(Goods, act_name), QB_FIELD(Goods, secondary_names),
     QB_FIELD(Goods, shop_name), QB_FIELD(Goods, shop_id), QB_FIELD(Goods, goods_spec),
     QB_FIELD(Goods, goods_status)},
    NullValue::EmptyText};

std::shared_ptr<Goods> Goods::initWithDictionary(const AnswerValue& dictionary) {
    auto goods = readShared<Goods>(dictionary);
    // Reads the raw answer entry again, not the parsed goods_price member.
    goods->cartPrice = dictionary["goods_price"].singleDecimal();
    return goods;
}

}  // namespace qb
