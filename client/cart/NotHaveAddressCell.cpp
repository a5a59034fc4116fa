/*
 * Lays out the no-address prompt row: a white 44-point bar on the grey page, holding a red
 * 15-point title that settitle fills and a right arrow.
 */
#include "client/cart/NotHaveAddressCell.h"

#include "client/cart/CartLook.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/PackageImage.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Screen.h"

namespace qb {

NotHaveAddressCell::NotHaveAddressCell() {
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(CartLook::pageGrey());
    contentView()->setBackgroundColor(CartLook::pageGrey());
    double w = kit::Screen::main().bounds().width();
    // The bar runs from y 10 to 54 of the 64-point row, leaving a 10-point grey strip above and
    // below.
    auto bar = std::make_shared<kit::View>(kit::Rect(0, 10, w, 44));
    bar->setBackgroundColor(kit::Color::whiteColor());
    contentView()->addSubview(bar);
    titleLabel_ = std::make_shared<kit::Label>(kit::Rect(15, 0, w - 60, 44));
    titleLabel_->setTextColor(colorWithHexString("ff3146"));
    titleLabel_->setFont(kit::Font::systemFont(15));
    bar->addSubview(titleLabel_);
    // The 14-point arrow at y 15 is centred in the 44-point bar, ending 16 points from the right
    // edge.
    auto arrow = std::make_shared<kit::ImageView>(kit::Rect(w - 30, 15, 14, 14));
    arrow->setImage(packageImage("me_arrow"));
    bar->addSubview(arrow);
}

void NotHaveAddressCell::settitle(const std::string& title) {
    titleLabel_->setText(title);
}

}  // namespace qb
