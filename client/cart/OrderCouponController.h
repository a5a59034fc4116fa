#pragma once

#include <memory>

#include "client/cart/CouponsView.h"
#include "client/core/BaseViewController.h"

namespace qb {

// The page "我的优惠券" over the order page's coupon list (owned by the order page), with a back
// button over the list's foot.
class OrderCouponController : public BaseViewController {
public:
    static constexpr const char* kTitle = "我的优惠券";

    void setCouponView(const std::shared_ptr<CouponsView>& view) { couponView_ = view; }
    void createView() override;
    const std::shared_ptr<kit::Button>& backButton() const { return backButton_; }

private:
    std::weak_ptr<CouponsView> couponView_;
    std::shared_ptr<kit::Button> backButton_;
};

}  // namespace qb
