/*
 * Keeps the favourite shops the page shows and gives each its distance text from the customer.
 * modelWithObject takes over the list, measures each shop with distanceBetweenUserCoordinate and
 * then calls `finish`; distanceText turns metres into the shown label.
 */
#include "client/catalog/MyShopManager.h"

#include <cmath>

#include "kit/base/Format.h"

namespace qb {

namespace {

constexpr double kKilometre = 1000;
constexpr double kFarLimit = 10000;
constexpr const char* kFarText = ">10km";

}  // namespace

void MyShopManager::modelWithObject(ShopList list, kit::Coordinate userCoordinate,
                                    const std::function<void()>& finish) {
    shopLists_ = std::move(list);
    // Each shop's shop_baiduy goes in as the latitude and shop_baidux as the longitude. The list
    // is stored before the loop runs.
    for (auto& shop : shopLists_)
        shop->distance = distanceBetweenUserCoordinate(userCoordinate, shop->shop_baiduy, shop->shop_baidux);
    if (finish) finish();
}

std::string MyShopManager::distanceBetweenUserCoordinate(kit::Coordinate userCoordinate, double modelLatitude,
                                                         double modelLongitude) {
    return distanceText(userCoordinate.distanceTo({modelLatitude, modelLongitude}));
}

// For example, 850.7 gives "850m", 2340 gives "2.3km" and 9960 gives "10.0km", because it is still
// below the limit. 10000 or more gives the far text.
std::string MyShopManager::distanceText(double metres) {
    if (metres < kKilometre) return kit::format("%dm", int(std::trunc(metres)));
    if (metres < kFarLimit) return kit::format("%.1fkm", metres / kKilometre);
    return kFarText;
}

}  // namespace qb
