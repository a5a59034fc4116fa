#pragma once

#include <memory>

namespace qb {

class ShopCarModel;

// What a cart line row needs of its page: the cart as shown, and a reload after a change.
class shopCarCellDelegate {
public:
    virtual ~shopCarCellDelegate() = default;
    virtual void requestData() = 0;
    virtual std::shared_ptr<ShopCarModel> dataModel() const = 0;
};

}  // namespace qb
