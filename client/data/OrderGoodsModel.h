#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/data/AnswerShapes.h"
#include "client/data/AnswerValue.h"
#include "client/data/CheckedInteger.h"
#include "client/data/RecordReader.h"
#include "client/data/ValueShape.h"
#include "kit/base/Object.h"

namespace qb {

// One line of an order as api::kOrderList and api::kOrderDetail send it, with the gift that comes
// with it. Text fields hold a text as sent and a number as its decimal text; the price and the count
// are drawn as sent and computed with.
class OrderGoodsModel : public kit::Object {
public:
    static const RecordFields<OrderGoodsModel> kFields;
    // The keys initWithDictionary reads itself, beside its table.
    static const std::vector<ValueShape::Field> kKeysReadByHand;

    // Any value: a non-dictionary gives a line with every field empty. Nulls leave a field as it
    // was; keys that name no field are ignored; only an object is a gift.
    static std::shared_ptr<OrderGoodsModel> initWithDictionary(const AnswerValue& dictionary);

    // Whether the line carries a gift dictionary.
    bool hasGift() const { return gift != nullptr; }
    // "name(pungency)weight/unit".
    std::string nameText() const;
    // A line priced 0 is a gift; one whose price cannot be read is not.
    bool isGift() const;

    std::string order_no;
    // 1 for goods, 0 for a gift.
    long long type = 0;
    std::string goods_pic;
    Shown<Cents> price;
    Shown<CheckedInteger> count;
    std::string user_id, detail_id, goods_name, goods_price, goods_id, goods_weight, goods_unit,
        goods_pungent;
    std::shared_ptr<OrderGoodsModel> gift;
};

}  // namespace qb
