#include "client/cart/CouponSideCell.h"

#include "client/ui/Adaptation.h"
#include "client/ui/PackageImage.h"

namespace qb {

CouponSideCell::CouponSideCell(std::string reuseIdentifier) : CouponCell(std::move(reuseIdentifier)) {
    selectImage_ = std::make_shared<kit::ImageView>(kit::Rect(5, 50, 20, 20));
    selectImage_->setContentMode(kit::ContentMode::ScaleAspectFit);
    contentView()->addSubview(selectImage_);
    priceLabel()->setFont(fontWithSizeAdaptation(20));
    sethiglight(false);
}

void CouponSideCell::sethiglight(bool selected) {
    isSelect_ = selected;
    selectImage_->setImage(packageImage(selected ? kSelectedImage : kUnselectedImage));
}

void CouponSideCell::setSelected(bool selected, bool animated) {
    CouponCell::setSelected(selected, animated);
}

}  // namespace qb
