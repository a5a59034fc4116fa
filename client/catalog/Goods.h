#pragma once

#include <memory>

#include <nlohmann/json.hpp>

namespace qb {

// One goods item. Every key is text; a JSON null becomes the empty text.
class Goods {
public:
    static std::shared_ptr<Goods> initWithDictionary(const nlohmann::json& dictionary);

    nlohmann::json goods_id, goods_name, goods_pic, goods_price, goods_original_price, goods_unit;
    nlohmann::json goods_weight, goods_pungent, goods_type, goods_stockout, act_name, secondary_names;
    nlohmann::json shop_name, shop_id, goods_spec, goods_status;
};

}  // namespace qb
