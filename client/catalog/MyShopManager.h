#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/catalog/MyShopModel.h"
#include "client/data/AnswerShapes.h"
#include "kit/services/Location.h"

namespace qb {

// The favourite shops the page shows, built from an answer with each shop's distance from the
// customer.
class MyShopManager {
public:
    using ShopList = std::vector<std::shared_ptr<MyShopModel>>;

    // The favourites answer: a list of shops, or null for a customer without favourites; anything
    // else is neither.
    using Answer = ListAnswer<std::shared_ptr<MyShopModel>>;

    // Gives every shop of `list`, in order, its distance from `userCoordinate`; then they become
    // shopLists and `finish` is called.
    void modelWithObject(ShopList list, kit::Coordinate userCoordinate, const std::function<void()>& finish);
    // The distance text between the customer and a shop.
    static std::string distanceBetweenUserCoordinate(kit::Coordinate userCoordinate, double modelLatitude,
                                                     double modelLongitude);
    // "%dm" below a kilometre, "%.1fkm" below ten, else ">10km" (also for no number).
    static std::string distanceText(double metres);

    ShopList& shopLists() { return shopLists_; }
    const ShopList& shopLists() const { return shopLists_; }

private:
    ShopList shopLists_;
};

}  // namespace qb
