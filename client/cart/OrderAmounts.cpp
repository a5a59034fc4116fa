/*
 * Copies the confirmation's cents and the coupon's amount, then derives the payable total from
 * them.
 */
#include "client/cart/OrderAmounts.h"

#include <algorithm>

#include "client/cart/OrderConfirmation.h"
#include "client/data/Money.h"

namespace qb {

OrderAmounts OrderAmounts::of(const OrderConfirmation& answer, bool pickUp,
                              const std::shared_ptr<CouponModel>& coupon) {
    OrderAmounts amounts;
    amounts.goods = answer.goods_amount.value;
    amounts.fee = answer.post_fee.value;
    amounts.discount = answer.discount.value;
    amounts.coupon = coupon ? coupon->discount_price.value : 0;
    amounts.pickUp = pickUp;
    return amounts;
}

long long OrderAmounts::payable() const {
    // Example: g 5000, d 500, f 800, c 1000 gives 4300 for delivery and 3500 for pick-up.
    auto payable = shown(goods) - shown(discount) + (pickUp ? 0 : shown(fee)) - shown(coupon);
    // A sum that overflowed shows as 0, and a negative total is clamped to 0.
    return std::max(payable.orZero(), 0LL);
}

}  // namespace qb
