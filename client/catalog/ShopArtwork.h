#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Geometry.h"

namespace qb {

// A package picture the app draws itself: its name, its size in points and its drawing.
struct ShopArtwork {
    std::string name;
    kit::Size size;
    std::function<void(kit::Canvas&, kit::Size)> draw;
};

// The shop pages' pictures: the cart button, the route button, the favourite button's plate and
// the shop avatar's placeholder.
std::vector<ShopArtwork> shopArtwork();

}  // namespace qb
