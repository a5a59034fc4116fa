#pragma once

namespace qb {

// Told when the order bar's "提交订单" is tapped.
class SubmitOrderViewDelegate {
public:
    virtual ~SubmitOrderViewDelegate() = default;
    virtual void submitOrder() = 0;
};

}  // namespace qb
