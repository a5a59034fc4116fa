#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/catalog/Goods.h"
#include "kit/gfx/Geometry.h"
#include "kit/ui/ImageView.h"

namespace qb {

class ShopCarView;

// The easing of the add-to-cart throw: t -> t * t.
double quadraticEaseIn(double t);

// What the goods grids (shop page, in-shop search) do when a tile's add button is taken: a copy of
// the tile's picture flies into the cart bar's round button, and the add goes to the server.
class CartThrow {
public:
    // The tag of every picture copy in flight.
    static constexpr int kCopyTag = 9800;
    static constexpr double kSeconds = 0.6;
    static constexpr double kScale = 0.1;
    static constexpr double kCopyAlpha = 0.8;

    // The points the copy's centre passes from the tile to the cart button.
    using Path = std::function<std::vector<kit::Point>(kit::Point from, kit::Point to)>;

    // Moves the copy from its tile into `grid` and lets it fall along `path` into the bar's cart
    // button, shrinking to kScale; it stays there, small, until its animation reports the stop.
    static void throwCopy(const std::shared_ptr<kit::ImageView>& copy, const std::shared_ptr<kit::View>& grid,
                          const ShopCarView& bar, const Path& path);
    // Posts the add quietly (its answer is not read) and counts the item on the bar at once.
    static void postAdd(const std::string& shopId, const Goods& good, ShopCarView& bar);
};

}  // namespace qb
