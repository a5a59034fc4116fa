#include "client/catalog/MyShopManager.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "client/core/ServerValue.h"
#include "kit/base/Format.h"

namespace qb {

namespace {

constexpr double kKilometre = 1000;
constexpr double kFarLimit = 10000;
constexpr const char* kFarText = ">10km";

}  // namespace

void MyShopManager::modelWithObject(const nlohmann::json& list, kit::Coordinate userCoordinate,
                                    const std::function<void()>& finish) {
    modelLists_.clear();
    for (const auto& element : list) {
        auto shop = MyShopModel::initWithDictionary(element);
        shop->distance = distanceBetweenUserCoordinate(
            userCoordinate, ServerValue::decimal(shop->shop_baiduy), ServerValue::decimal(shop->shop_baidux));
        modelLists_.push_back(std::move(shop));
    }
    shopLists_ = std::move(modelLists_);
    modelLists_.clear();
    if (finish) finish();
}

std::string MyShopManager::distanceBetweenUserCoordinate(kit::Coordinate userCoordinate, double modelLatitude,
                                                         double modelLongitude) {
    return distanceText(userCoordinate.distanceTo({modelLatitude, modelLongitude}));
}

std::string MyShopManager::distanceText(double metres) {
    if (metres < kKilometre) return kit::format("%dm", int(std::trunc(metres)));
    if (metres < kFarLimit) return kit::format("%.1fkm", metres / kKilometre);
    return kFarText;
}

}  // namespace qb
