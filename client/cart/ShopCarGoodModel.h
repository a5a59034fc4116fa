#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/data/AnswerShapes.h"
#include "client/data/AnswerValue.h"
#include "client/data/CheckedInteger.h"
#include "client/data/RecordReader.h"
#include "kit/base/Object.h"

namespace qb {

// One line of a shop's cart as api::kCartInfo sends it: goods, unit price, count and the server's
// cart line id, with the gift that comes with it as a nested line. The price and the count are
// drawn as sent and computed with (cents, a checked count); the cart line id is sent back as sent
// and compared as an integer.
class ShopCarGoodModel : public kit::Object {
public:
    static const RecordFields<ShopCarGoodModel> kFields;

    // Any value: a non-dictionary gives a line with every server field empty. Nulls are ignored; any
    // other "gift_new" (an empty text or list included) becomes a nested line.
    static std::shared_ptr<ShopCarGoodModel> initWithDictionary(const AnswerValue& dictionary);

    // "name(pungency)weight/unit", each part only when it is a non-empty text; empty without a name.
    std::string nameText() const;
    // The count's integer value; unreadable beyond the range of long long.
    CheckedInteger countValue() const { return count.value; }

    std::string add_time, goods_pic;
    Shown<Cents> price;
    Shown<CheckedInteger> count;
    std::string user_id;
    Shown<long long> cart_id;
    std::string type;
    std::optional<std::string> goods_name;
    long long goods_id = 0;
    SentText goods_pungent, goods_unit, goods_weight;
    std::string goods_type;
    SentText act_name;
    bool isSelect = true;
    std::string goods_sort;
    std::shared_ptr<ShopCarGoodModel> gift_new;
};

}  // namespace qb
