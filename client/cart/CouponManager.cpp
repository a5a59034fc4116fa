/*
 * Stores the given list in place of the old one, then runs `finish` when set.
 */
#include "client/cart/CouponManager.h"

#include <utility>

namespace qb {

void CouponManager::modelWithObject(std::vector<std::shared_ptr<CouponModel>> list,
                                    const std::function<void()>& finish) {
    coupons_ = std::move(list);
    if (finish) finish();
}

}  // namespace qb
