#include "client/cart/CouponManager.h"

#include "client/core/RecordValues.h"

namespace qb {

void CouponManager::modelWithObject(const nlohmann::json& list, const std::function<void()>& finish) {
    coupons_ = recordsOf<CouponModel>(list).value_or(std::vector<std::shared_ptr<CouponModel>>{});
    if (finish) finish();
}

}  // namespace qb
