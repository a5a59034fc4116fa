#pragma once

#include <memory>

namespace qb {

class ShopCarModel;

// Told by the shop header row of the cart when its "删除" is tapped.
class ShopCellDelegate {
public:
    virtual ~ShopCellDelegate() = default;
    virtual void deleteShopCar(const std::shared_ptr<ShopCarModel>& model) = 0;
};

}  // namespace qb
