#pragma once

#include <memory>

#include "client/core/CouponModel.h"

namespace qb {

// Told by the order's coupon list when the choice changed: the coupon tapped last, chosen or not.
class CouponDelegate {
public:
    virtual ~CouponDelegate() = default;
    virtual void userCoupon(const std::shared_ptr<CouponModel>& coupon) = 0;
};

}  // namespace qb
