/*
 * Builds three equal columns for orders, coupons and messages, each an icon over a centred word,
 * plus two one-point separators. makeColumn and layoutColumn take a Column of references, so the
 * same code creates and then places each column's members. The constructor must have run
 * makeColumn for all three before layoutSubviews runs, or the layout would reach empty pointers.
 */
#include "client/account/UserCenterTableHeaderView.h"

#include "client/ui/PackageImage.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

constexpr double kHeaderIconSide = 30;
constexpr double kIconTop = 12;
constexpr double kSeparatorTop = 15;
// The separators run from 15 to 65 inside the 80-point strip, leaving 15 points clear at each end.
constexpr double kSeparatorHeight = 50;

}  // namespace

UserCenterTableHeaderView::UserCenterTableHeaderView() {
    setFrame({0, 0, kit::Screen::main().bounds().width(), kHeight});
    setBackgroundColor(kit::Color::whiteColor());
    makeColumn({orderView_, orderImageView_, orderLabel_}, "me_order", kOrderTitle);
    makeColumn({couponView_, couponImageView_, couponLabel_}, "me_coupon", kCouponTitle);
    makeColumn({messageView_, messageImageView_, messageLabel_}, "me_message", kMessageTitle);
    firstSeparator_ = std::make_shared<kit::ImageView>(packageImage("me_separator"));
    secondSeparator_ = std::make_shared<kit::ImageView>(packageImage("me_separator"));
    addSubview(firstSeparator_);
    addSubview(secondSeparator_);
}

// Column holds references, so these assignments set the header's own members, even though Column
// itself is passed by value.
void UserCenterTableHeaderView::makeColumn(Column column, const char* picture, const char* title) {
    column.view = std::make_shared<kit::View>();
    column.view->setBackgroundColor(kit::Color::whiteColor());
    column.view->setExclusiveTouch(true);
    column.image = std::make_shared<kit::ImageView>(packageImage(picture));
    column.label = std::make_shared<kit::Label>();
    column.label->setText(title);
    column.label->setFont(kit::Font::systemFont(15));
    column.label->setTextColor(kit::Color::black());
    column.label->setTextAlignment(kit::TextAlignment::Center);
    column.view->addSubview(column.image);
    column.view->addSubview(column.label);
    addSubview(column.view);
}

void UserCenterTableHeaderView::layoutSubviews() {
    // At width 375, third is 125: the columns start at 0, 125 and 250, and the separators sit at x
    // 125 and 250.
    double third = bounds().width() / 3;
    layoutColumn({orderView_, orderImageView_, orderLabel_}, 0, third);
    layoutColumn({couponView_, couponImageView_, couponLabel_}, third, third);
    layoutColumn({messageView_, messageImageView_, messageLabel_}, 2 * third, third);
    firstSeparator_->setFrame({third, kSeparatorTop, 1, kSeparatorHeight});
    secondSeparator_->setFrame({2 * third, kSeparatorTop, 1, kSeparatorHeight});
}

void UserCenterTableHeaderView::layoutColumn(Column column, double x, double width) {
    double height = bounds().height();
    column.view->setFrame({x, 0, width, height});
    // The icon is centred in its column: (125 - 30) / 2 = 47.5 across and 12 down.
    column.image->setFrame({(width - kHeaderIconSide) / 2, kIconTop, kHeaderIconSide, kHeaderIconSide});
    double iconBottom = kIconTop + kHeaderIconSide;
    // The label takes the whole width below the icon: from y 42 to the bottom, which is 38 points
    // at the 80-point height.
    column.label->setFrame({0, iconBottom, width, height - iconBottom});
}

}  // namespace qb
