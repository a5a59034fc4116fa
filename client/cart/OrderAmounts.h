#pragma once

#include <memory>

#include "client/data/CheckedInteger.h"
#include "client/data/CouponModel.h"

namespace qb {

struct OrderConfirmation;

// The money of an order as the confirmation shows it, in whole cents: goods g, delivery fee f and
// discount d from the api::kOrderConfirm answer, and the chosen coupon's amount c. An amount that
// cannot be read shows as 0 and counts as the 0 it shows, so that the rows add up; a sum that cannot
// be held shows as 0.
struct OrderAmounts {
    CheckedInteger goods;
    CheckedInteger fee;
    CheckedInteger discount;
    CheckedInteger coupon;
    bool pickUp = false;

    static OrderAmounts of(const OrderConfirmation& answer, bool pickUp,
                           const std::shared_ptr<CouponModel>& coupon);

    // g − d + f, without f for pick-up and less c with a coupon; never below 0.
    long long payable() const;
    // The discount line: d, plus c with a coupon.
    long long allDiscounts() const { return (shown(discount) + shown(coupon)).orZero(); }

private:
    // An amount as its row shows it.
    static CheckedInteger shown(CheckedInteger amount) { return amount.orZero(); }
};

}  // namespace qb
