#include "client/cart/PayAndPeiSongCell.h"

#include <string>

#include "client/cart/OrderFormLook.h"
#include "client/cart/SelectTimeView.h"
#include "client/core/NotificationNames.h"
#include "kit/ui/Button.h"

namespace qb {

namespace {

constexpr double kPanelHeight = 60;
constexpr double kPayValueWidth = 200;

}  // namespace

std::shared_ptr<PayAndPeiSongCell> PayAndPeiSongCell::make() {
    auto cell = std::make_shared<PayAndPeiSongCell>();
    std::weak_ptr<PayAndPeiSongCell> weak = cell;
    kit::NotificationCenter::defaultCenter().addObserver(
        std::weak_ptr<const void>(weak), kSelectTimeNotification, [weak](const kit::Notification& note) {
            if (auto row = weak.lock()) row->notificationEvent(note);
        });
    return cell;
}

PayAndPeiSongCell::PayAndPeiSongCell() {
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(kit::Color::clear());
    auto panel = OrderFormLook::panel(kPanelHeight);
    contentView()->addSubview(panel);
    double width = panel->bounds().width();
    label_ = OrderFormLook::label(kCaption, {OrderFormLook::kLeft, 0, 200, kPanelHeight}, "777777", 14);
    panel->addSubview(label_);
    double valueX = width - 30 - kPayValueWidth;
    payLabel_ = OrderFormLook::label(kCash, {valueX, 8, kPayValueWidth, 22}, "ff3146", 14);
    dateLabel_ = OrderFormLook::label(kInstantText, {valueX, 30, kPayValueWidth, 22}, "9A9A9A", 13);
    for (const auto& value : {payLabel_, dateLabel_}) {
        value->setTextAlignment(kit::TextAlignment::Right);
        panel->addSubview(value);
    }
    panel->addSubview(OrderFormLook::arrow(kPanelHeight / 2));
}

// A payment style (no object) leaves the delivery text alone: the page rewrites the payment text.
void PayAndPeiSongCell::notificationEvent(const kit::Notification& note) {
    if (const auto* text = std::any_cast<std::string>(&note.object)) {
        dateLabel_->setText(*text);
    } else if (const auto* button = std::any_cast<std::shared_ptr<kit::Button>>(&note.object)) {
        if ((*button)->tag() == SelectTimeView::kPickUpTag) dateLabel_->setText(kPickUpText);
        if ((*button)->tag() == SelectTimeView::kInstantTag) dateLabel_->setText(kInstantText);
    }
}

}  // namespace qb
