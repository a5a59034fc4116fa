/*
 * Builds the order page's bottom bar, pinned to the foot of the screen, with the price label on
 * the left and the submit button on the right. loadData rewrites the label from the order's
 * payable amount, and a tap goes through submitOrder to the delegate.
 */
#include "client/cart/SubmitOrderView.h"

#include "client/data/Money.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

constexpr double kButtonWidth = 110;
constexpr double kButtonHeight = 40;

}  // namespace

SubmitOrderView::SubmitOrderView() {
    auto screen = kit::Screen::main().bounds();
    // The bar runs the full width, and its top sits kHeight above the screen's bottom; on a
    // 667-high screen it starts at 607.
    setFrame({0, screen.height() - kHeight, screen.width(), kHeight});
    setBackgroundColor(kit::Color::rgb255(60, 60, 60));
    priceLabel_ = std::make_shared<kit::Label>(kit::Rect{10, 0, 200, kHeight});
    priceLabel_->setTextColor(kit::Color::whiteColor());
    priceLabel_->setFont(kit::Font::systemFont(18));
    priceLabel_->setText(kPriceCaption);
    addSubview(priceLabel_);

    // The button sits 10 points from the right edge and is centred vertically: (60 - 40) / 2 = 10
    // from the bar's top.
    submitButton_ = std::make_shared<kit::Button>(kit::Rect{
        screen.width() - 10 - kButtonWidth, (kHeight - kButtonHeight) / 2, kButtonWidth, kButtonHeight});
    setCornerRadius(*submitButton_, 5);
    submitButton_->setBackgroundImage(packageImage("验证码背景"));
    submitButton_->setTitle(kSubmitTitle);
    submitButton_->setTitleColor(kit::Color::whiteColor());
    // The button is the bar's own subview: it never outlives it.
    submitButton_->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { submitOrder(); });
    addSubview(submitButton_);
}

void SubmitOrderView::loadData(const OrderAmounts& amounts) {
    priceLabel_->setText(std::string(kPriceCaption) + "￥" + Money::yuan(amounts.payable()) + " ");
}

void SubmitOrderView::submitOrder() {
    // The delegate is held weakly, so a tap after it is gone does nothing.
    if (auto delegate = delegate_.lock()) delegate->submitOrder();
}

}  // namespace qb
