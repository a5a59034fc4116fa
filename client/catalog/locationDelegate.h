#pragma once

#include <memory>

namespace qb {

class ShopInfoModel;

// What the shop header asks of its page. `setAct` is optional: a page that does not override it
// is not asked.
class locationDelegate {
public:
    virtual ~locationDelegate() = default;
    // Open the route to the shop.
    virtual void locationWith(const std::shared_ptr<ShopInfoModel>& model) = 0;
    // The promotion answer arrived: load the goods.
    virtual void requestData() = 0;
    // The shop detail arrived: show its tip.
    virtual void setAct() {}
};

}  // namespace qb
