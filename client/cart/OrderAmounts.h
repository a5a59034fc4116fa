#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "client/cart/CouponModel.h"

namespace qb {

// The money of an order as the confirmation shows it, in whole cents: goods g, delivery fee f and
// discount d from the "order/confirm" answer, and the chosen coupon's amount c.
struct OrderAmounts {
    long long goods = 0;
    long long fee = 0;
    long long discount = 0;
    long long coupon = 0;
    bool pickUp = false;

    static OrderAmounts of(const nlohmann::json& answer, bool pickUp, const std::shared_ptr<CouponModel>& coupon);

    // g − d + f, without f for pick-up and less c with a coupon; never below 0.
    long long payable() const;
    // The discount line: d, plus c with a coupon.
    long long allDiscounts() const { return discount + coupon; }
};

}  // namespace qb
