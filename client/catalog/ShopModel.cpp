#include "client/catalog/ShopModel.h"

#include <cmath>

#include "client/core/RecordValues.h"
#include "client/core/ServerValue.h"
#include "client/core/User.h"

namespace qb {

namespace {

// Metres from the last position, cut (not rounded) to two decimals; 0 without a position.
double distanceFromLastPosition(const ShopModel& shop) {
    const auto& location = User::shareInstance().location();
    if (!location) return 0;
    double metres = location->coordinate.distanceTo({shop.latitude(), shop.longitude()});
    return std::trunc(metres * 100) / 100;
}

}  // namespace

std::shared_ptr<ShopModel> ShopModel::initWithDictionary(const nlohmann::json& dictionary) {
    auto shop = std::make_shared<ShopModel>();
    using S = ShopModel;
    fillJsonFields<S>(*shop, dictionary,
                      {{"shop_id", &S::shop_id},
                       {"shop_name", &S::shop_name},
                       {"shop_avatar", &S::shop_avatar},
                       {"shop_address", &S::shop_address},
                       {"city_name", &S::city_name},
                       {"shop_isvip", &S::shop_isvip},
                       {"shop_opentime", &S::shop_opentime},
                       {"shop_delivertime", &S::shop_delivertime},
                       {"shop_deliverfee", &S::shop_deliverfee},
                       {"shop_updeliverfee", &S::shop_updeliverfee},
                       {"shop_deliverscope", &S::shop_deliverscope},
                       {"shop_orderphone1", &S::shop_orderphone1},
                       {"shop_orderphone2", &S::shop_orderphone2},
                       {"shop_totalordercount", &S::shop_totalordercount},
                       {"shop_baidux", &S::shop_baidux},
                       {"shop_baiduy", &S::shop_baiduy},
                       {"score", &S::score},
                       {"distance", &S::distance},
                       {"shop_opentime1", &S::shop_opentime1},
                       {"shop_opentime2", &S::shop_opentime2},
                       {"shop_delivertime1", &S::shop_delivertime1},
                       {"shop_delivertime2", &S::shop_delivertime2}});
    if (shop->distance.is_null()) shop->distance = distanceFromLastPosition(*shop);
    return shop;
}

long long ShopModel::kind() const {
    return ServerValue::integer(shop_isvip);
}

double ShopModel::latitude() const {
    return ServerValue::decimal(shop_baiduy);
}

double ShopModel::longitude() const {
    return ServerValue::decimal(shop_baidux);
}

}  // namespace qb
