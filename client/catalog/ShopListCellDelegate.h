#pragma once

#include <memory>

#include "client/catalog/ShopModel.h"

namespace qb {

// Told when a shop row's navigate button asks for the route to its shop.
class ShopListCellDelegate {
public:
    virtual ~ShopListCellDelegate() = default;
    virtual void locationWith(const std::shared_ptr<ShopModel>& shop) = 0;
};

}  // namespace qb
