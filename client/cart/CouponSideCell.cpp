/*
 * Adds a selection mark in the margin left of the card, uses an adapted 20-point price font and
 * starts unchosen.
 */
#include "client/cart/CouponSideCell.h"

#include "client/ui/Adaptation.h"
#include "client/ui/PackageImage.h"

namespace qb {

CouponSideCell::CouponSideCell(std::string reuseIdentifier) : CouponCell(std::move(reuseIdentifier)) {
    // x 5 to 25 lies inside the 30-point margin that cardX() leaves.
    selectMark_ = std::make_shared<kit::ImageView>(kit::Rect{5, 50, 20, 20});
    selectMark_->setContentMode(kit::ContentMode::ScaleAspectFit);
    contentView()->addSubview(selectMark_);
    priceLabel()->setFont(fontWithSizeAdaptation(20));
    sethiglight(false);
}

void CouponSideCell::sethiglight(bool selected) {
    isSelect_ = selected;
    selectMark_->setImage(packageImage(selected ? "选中代金券" : "未选中代金券"));
}

}  // namespace qb
