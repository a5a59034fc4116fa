/*
 * Reads one shop-list entry from an answer object. When the answer sent no distance, it measures
 * one from the session's last position held by User.
 */
#include "client/catalog/ShopModel.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "client/data/User.h"

namespace qb {

namespace {

// Metres from the last position, cut (not rounded) to two decimals; 0 without a position.
double distanceFromLastPosition(const ShopModel& shop) {
    // Without a known position, the distance is 0.
    const auto& location = User::shareInstance().location();
    if (!location) return 0;
    double metres = location->coordinate.distanceTo({shop.latitude(), shop.longitude()});
    // Cutting, not rounding: 1234.567 m becomes 123456.7, is truncated to 123456, and comes back
    // as 1234.56.
    return std::trunc(metres * 100) / 100;
}

}  // namespace

// Every data member, distance included, is in the table, so a distance the answer sent is already
// read before initWithDictionary checks it.
const RecordFields<ShopModel> ShopModel::kFields{QB_FIELD(ShopModel, shop_id),
                                                 QB_FIELD(ShopModel, shop_name),
                                                 QB_FIELD(ShopModel, shop_avatar),
                                                 QB_FIELD(ShopModel, shop_address),
                                                 QB_FIELD(ShopModel, city_name),
                                                 QB_FIELD(ShopModel, shop_isvip),
                                                 QB_FIELD(ShopModel, shop_opentime),
                                                 QB_FIELD(ShopModel, shop_delivertime),
                                                 QB_FIELD(ShopModel, shop_deliverfee),
                                                 QB_FIELD(ShopModel, shop_updeliverfee),
                                                 QB_FIELD(ShopModel, shop_deliverscope),
                                                 QB_FIELD(ShopModel, shop_orderphone1),
                                                 QB_FIELD(ShopModel, shop_orderphone2),
                                                 QB_FIELD(ShopModel, shop_totalordercount),
                                                 QB_FIELD(ShopModel, shop_baidux),
                                                 QB_FIELD(ShopModel, shop_baiduy),
                                                 QB_FIELD(ShopModel, score),
                                                 QB_FIELD(ShopModel, distance),
                                                 QB_FIELD(ShopModel, shop_opentime1),
                                                 QB_FIELD(ShopModel, shop_opentime2),
                                                 QB_FIELD(ShopModel, shop_delivertime1),
                                                 QB_FIELD(ShopModel, shop_delivertime2)};

std::shared_ptr<ShopModel> ShopModel::initWithDictionary(const AnswerValue& dictionary) {
    auto shop = readShared<ShopModel>(dictionary);
    // A measured distance reads as the number the answer would have sent.
    if (dictionary["distance"].isNull())
        readInto(shop->distance, nlohmann::json(distanceFromLastPosition(*shop)));
    return shop;
}

}  // namespace qb
