#pragma once

#include <memory>
#include <string>

#include "client/data/AnswerShapes.h"
#include "client/data/AnswerValue.h"
#include "client/data/RecordReader.h"

namespace qb {

// One goods item. A JSON null reads as the empty text.
class Goods {
public:
    static const RecordFields<Goods> kFields;

    static std::shared_ptr<Goods> initWithDictionary(const AnswerValue& dictionary);

    std::string goods_id, goods_name, goods_pic;
    // Drawn as sent; compared with the list price and summed by the cart bars.
    Shown<double> goods_price, goods_original_price;
    // Drawn only when the server sent them as text.
    ShownText goods_unit, goods_weight, goods_pungent;
    long long goods_type = 0, goods_stockout = 0;
    ShownText act_name, secondary_names;
    std::string shop_name, shop_id, goods_spec, goods_status;

    // `goods_price` in single precision, as the cart bars keep money (0 beyond its range).
    float cartPrice = 0;
};

}  // namespace qb
