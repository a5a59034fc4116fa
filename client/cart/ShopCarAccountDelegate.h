#pragma once

#include <memory>

namespace qb {

class ShopCarModel;

// Told by the cart's totals row when "去结算" is tapped.
class ShopCarAccountDelegate {
public:
    virtual ~ShopCarAccountDelegate() = default;
    virtual void gotoAccount(const std::shared_ptr<ShopCarModel>& model) = 0;
};

}  // namespace qb
