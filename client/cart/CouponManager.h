#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "client/data/CouponModel.h"

namespace qb {

// The coupon list of the my-coupons page, replaced as a whole by each answer.
class CouponManager {
public:
    // The records of `list`, in order; then `finish`.
    void modelWithObject(std::vector<std::shared_ptr<CouponModel>> list, const std::function<void()>& finish);

    const std::vector<std::shared_ptr<CouponModel>>& coupons() const { return coupons_; }

private:
    std::vector<std::shared_ptr<CouponModel>> coupons_;
};

}  // namespace qb
