/*
 * Builds the coupon row once in the constructor: a panel holding the caption, a coupon picture, a
 * right-aligned red value label and an arrow. Both loadData overloads only rewrite that value
 * label's text.
 */
#include "client/cart/CouponsCell.h"

#include "client/cart/OrderFormLook.h"
#include "client/ui/PackageImage.h"
#include "kit/ui/ImageView.h"

namespace qb {

namespace {

constexpr double kPanelHeight = 55;

}  // namespace

CouponsCell::CouponsCell() {
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(kit::Color::clear());
    auto panel = OrderFormLook::panel(kPanelHeight);
    contentView()->addSubview(panel);
    // The value label is sized from the panel's own width. It runs from x 120 to 30 points short
    // of the panel's right edge, which leaves room for the arrow.
    double width = panel->bounds().width();
    panel->addSubview(
        OrderFormLook::label(kCaption, {OrderFormLook::kLeft, 0, 60, kPanelHeight}, "777777", 14));
    // The 30-point picture is centred in the 55-point panel, so its top is at (55 - 30) / 2 =
    // 12.5.
    auto picture = std::make_shared<kit::ImageView>(kit::Rect{70, (kPanelHeight - 30) / 2, 42, 30});
    picture->setImage(packageImage("优惠券"));
    panel->addSubview(picture);
    disPriceLabel_ = OrderFormLook::label("", {120, 0, width - 150, kPanelHeight}, "ff3146", 14);
    disPriceLabel_->setTextAlignment(kit::TextAlignment::Right);
    panel->addSubview(disPriceLabel_);
    panel->addSubview(OrderFormLook::arrow(kPanelHeight / 2));
}

void CouponsCell::loadData(const std::shared_ptr<CouponModel>& coupon) {
    disPriceLabel_->setText(coupon ? coupon->act_name : kUnusedHint);
}

void CouponsCell::loadData(std::string_view) {
    disPriceLabel_->setText("");
}

}  // namespace qb
