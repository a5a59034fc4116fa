/*
 * A cart summary row that adds up goods, gift and overall counts and the amount over both cart
 * line lists, shows them in four labels, and hands the cart model to the delegate on checkout.
 * loadData stores the model that the checkout button passes on; until it has run, a tap does
 * nothing.
 */
#include "client/cart/ShopCarAccount.h"

#include "client/cart/CartLook.h"
#include "client/core/Tools.h"
#include "client/data/Money.h"
#include "client/ui/SetRect.h"
#include "kit/base/Format.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

constexpr double kPanelHeight = 120;
constexpr double kLabelGap = 25;

}  // namespace

ShopCarAccount::Totals ShopCarAccount::totalsOf(const ShopCarModel& cart) {
    CheckedInteger goods, gifts, cents;
    // Lines with and without gifts count alike; a line's gift adds its own count to the gift
    // total.
    for (const auto* lines : {&cart.notGiftArray, &cart.hasGifArray})
        for (const auto& line : *lines) {
            auto count = line->countValue();
            goods += count;
            if (line->gift_new) gifts += line->gift_new->countValue();
            // The amount is the line price times its count, for example 250 × 3 = 750.
            cents += line->price.value.value * count;
        }
    // The overall count is goods plus gifts.
    return {goods.orZero(), gifts.orZero(), (goods + gifts).orZero(), cents.orZero()};
}

ShopCarAccount::ShopCarAccount() {
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(CartLook::pageGrey());
    contentView()->setBackgroundColor(CartLook::pageGrey());
    double w = kit::Screen::main().bounds().width();
    panel_ = std::make_shared<kit::View>(kit::Rect(0, 0, w, kPanelHeight));
    panel_->setBackgroundColor(kit::Color::whiteColor());
    contentView()->addSubview(panel_);
    panel_->addSubview(Tools::createLine());
    for (std::size_t i = 0; i < kTotalCount; ++i) {
        // Labels stack 25 apart from y 10, at 10, 35, 60 and 85.
        auto label = std::make_shared<kit::Label>(kit::Rect(15, 10 + kLabelGap * double(i), w - 140, 20));
        label->setFont(kit::Font::systemFont(14));
        label->setTextColor(Total(i) == Total::Amount ? CartLook::red() : kit::Color::darkGray());
        panel_->addSubview(label);
        labels_[i] = std::move(label);
    }
    // Checkout sits at the panel's bottom right: 95 by 35, with its top at 120 - 45 = 75.
    checkoutButton_ = std::make_shared<kit::Button>(kit::Rect(w - 110, kPanelHeight - 45, 95, 35));
    checkoutButton_->setTitle(kCheckoutTitle);
    checkoutButton_->setTitleColor(kit::Color::whiteColor());
    checkoutButton_->setTitleFont(kit::Font::systemFont(15));
    checkoutButton_->setBackgroundColor(CartLook::red());
    setCornerRadius(*checkoutButton_, 4);
    // The button is the row's own subview: it never outlives it.
    checkoutButton_->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) {
        // A tap needs both a living delegate and a loaded model.
        if (auto delegate = delegate_.lock(); delegate && model_) delegate->gotoAccount(model_);
    });
    panel_->addSubview(checkoutButton_);
}

void ShopCarAccount::loadData(const std::shared_ptr<ShopCarModel>& model) {
    model_ = model;
    // The model is dereferenced, so it must not be null.
    auto totals = totalsOf(*model);
    label(Total::Goods).setText(kit::format("商品数量:         %d件", totals.goods));
    label(Total::Gifts).setText(kit::format("赠品数量:         %d件", totals.gifts));
    label(Total::All).setText(kit::format("合计数量:         %d件", totals.all));
    label(Total::Amount).setText("金额合计:         ￥" + Money::yuan(totals.cents) + "元");
    totalCents_ = totals.cents;
    // Kept as a double in yuan as well: 1234 cents becomes 12.34.
    totolPrice_ = double(totals.cents) / 100;
}

}  // namespace qb
