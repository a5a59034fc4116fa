#include "client/catalog/MyShopModel.h"

#include "client/core/RecordValues.h"
#include "client/core/ServerValue.h"

namespace qb {

std::shared_ptr<MyShopModel> MyShopModel::initWithDictionary(const nlohmann::json& dictionary) {
    auto shop = std::make_shared<MyShopModel>();
    using M = MyShopModel;
    fillJsonFields<M>(*shop, dictionary,
                      {{"shop_id", &M::shop_id},
                       {"shop_name", &M::shop_name},
                       {"shop_avatar", &M::shop_avatar},
                       {"shop_isvip", &M::shop_isvip},
                       {"shop_opentime", &M::shop_opentime},
                       {"shop_orderphone1", &M::shop_orderphone1},
                       {"shop_orderphone2", &M::shop_orderphone2},
                       {"shop_baidux", &M::shop_baidux},
                       {"shop_baiduy", &M::shop_baiduy},
                       {"shop_address", &M::shop_address},
                       {"shop_delivertime", &M::shop_delivertime},
                       {"shop_deliverscope", &M::shop_deliverscope},
                       {"shop_deliverfee", &M::shop_deliverfee},
                       {"shop_updeliverfee", &M::shop_updeliverfee},
                       {"shop_ordercount", &M::shop_ordercount},
                       {"shop_isopen", &M::shop_isopen},
                       {"shopuser_free", &M::shopuser_free},
                       {"shopuser_status", &M::shopuser_status}});
    return shop;
}

bool MyShopModel::isPickUpPoint() const {
    return ServerValue::integer(shop_isvip) == kPickUpPoint;
}

}  // namespace qb
