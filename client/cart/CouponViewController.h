#pragma once

#include "client/core/StandInPage.h"

namespace qb {

// The customer's coupons.
class CouponViewController : public StandInPage {
public:
    CouponViewController() : StandInPage("我的优惠券") {}
};

}  // namespace qb
