/*
 * Builds the coupon page's view. It adds the order page's coupon list, held only weakly, and puts
 * a green back button over its foot.
 */
#include "client/cart/OrderCouponController.h"

#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"

namespace qb {

void OrderCouponController::createView() {
    setTitle(kTitle);
    setEdgesForExtendedLayout(kit::RectEdgeNone);
    // If the order page has already released the list, the page shows only the back button.
    if (auto list = couponView_.lock()) view()->addSubview(list);
    auto size = view()->bounds().size;
    // The button is 100 wide, centred horizontally, with its 40-point height ending 20 points
    // above the view's bottom.
    backButton_ =
        std::make_shared<kit::Button>(kit::Rect{(size.width - 100) / 2, size.height - 100 - 20, 100, 40});
    backButton_->setImage(packageImage("back"));
    // The white arrow needs a ground of its own over the pale list.
    backButton_->setBackgroundColor(kit::Color::rgb255(57, 172, 105));
    setCornerRadius(*backButton_, 5);
    backButton_->setAccessibilityLabel("返回");
    // The flexible top and side margins keep the button at the bottom centre when the view is
    // resized.
    backButton_->setAutoresizingMask(kit::FlexibleTopMargin | kit::FlexibleLeftMargin |
                                     kit::FlexibleRightMargin);
    // The button belongs to the page, so its handler holds the page weakly and does nothing once
    // the page is gone.
    auto weak = weakAs<OrderCouponController>();
    backButton_->addTarget(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto page = weak.lock()) page->back();
    });
    view()->addSubview(backButton_);
}

}  // namespace qb
