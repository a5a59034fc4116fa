#include "client/cart/OrderAmounts.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "client/core/Money.h"
#include "client/core/ServerValue.h"

namespace qb {

OrderAmounts OrderAmounts::of(const nlohmann::json& answer, bool pickUp,
                              const std::shared_ptr<CouponModel>& coupon) {
    OrderAmounts amounts;
    amounts.goods = Money::cents(ServerValue::member(answer, "goods_amount"));
    amounts.fee = Money::cents(ServerValue::member(answer, "post_fee"));
    amounts.discount = Money::cents(ServerValue::member(answer, "discount"));
    amounts.coupon = coupon ? coupon->discount_price.value : 0;
    amounts.pickUp = pickUp;
    return amounts;
}

long long OrderAmounts::payable() const {
    auto payable = goods - discount + (pickUp ? 0 : fee) - coupon;
    return std::max(payable.orZero(), 0LL);
}

}  // namespace qb
