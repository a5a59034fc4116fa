#include "client/cart/PayAndPeiSongCell.h"

#include "client/cart/OrderFormLook.h"

namespace qb {

namespace {

constexpr double kPayPanelHeight = 60;
constexpr double kPayValueWidth = 200;

}  // namespace

PayAndPeiSongCell::PayAndPeiSongCell() {
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(kit::Color::clear());
    auto panel = OrderFormLook::panel(kPayPanelHeight);
    contentView()->addSubview(panel);
    double width = panel->bounds().width();
    label_ = OrderFormLook::label(kCaption, {OrderFormLook::kLeft, 0, 200, kPayPanelHeight}, "777777", 14);
    panel->addSubview(label_);
    double valueX = width - 30 - kPayValueWidth;
    payLabel_ = OrderFormLook::label(kCash, {valueX, 8, kPayValueWidth, 22}, "ff3146", 14);
    dateLabel_ =
        OrderFormLook::label(OrderForm::kInstantText, {valueX, 30, kPayValueWidth, 22}, "9A9A9A", 13);
    for (const auto& value : {payLabel_, dateLabel_}) {
        value->setTextAlignment(kit::TextAlignment::Right);
        panel->addSubview(value);
    }
    panel->addSubview(OrderFormLook::arrow(kPayPanelHeight / 2));
}

void PayAndPeiSongCell::loadData(const OrderForm& form) {
    payLabel_->setText(form.payStyle() == OrderForm::PayStyle::Cash ? kCash : kWallet);
    dateLabel_->setText(form.deliveryText());
}

}  // namespace qb
