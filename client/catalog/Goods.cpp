#include "client/catalog/Goods.h"

#include "client/core/RecordValues.h"

namespace qb {

std::shared_ptr<Goods> Goods::initWithDictionary(const nlohmann::json& dictionary) {
    auto goods = std::make_shared<Goods>();
    using G = Goods;
    fillJsonFields<G>(*goods, dictionary,
                      {{"goods_id", &G::goods_id},
                       {"goods_name", &G::goods_name},
                       {"goods_pic", &G::goods_pic},
                       {"goods_price", &G::goods_price},
                       {"goods_original_price", &G::goods_original_price},
                       {"goods_unit", &G::goods_unit},
                       {"goods_weight", &G::goods_weight},
                       {"goods_pungent", &G::goods_pungent},
                       {"goods_type", &G::goods_type},
                       {"goods_stockout", &G::goods_stockout},
                       {"act_name", &G::act_name},
                       {"secondary_names", &G::secondary_names},
                       {"shop_name", &G::shop_name},
                       {"shop_id", &G::shop_id},
                       {"goods_spec", &G::goods_spec},
                       {"goods_status", &G::goods_status}},
                      NullValue::EmptyText);
    return goods;
}

}  // namespace qb
