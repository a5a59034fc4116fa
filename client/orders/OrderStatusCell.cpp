/*
 * Draws one status-log row as a segment of a timeline. The constructor creates the views once.
 * `layoutWithModels` sets the frames for the fixed row height, fills the texts from the row's
 * entry, and picks a shape from the row's place. `setShape` hides the line above the first dot and
 * the lines below the last, so the segments of adjacent rows join into one vertical line.
 */
#include "client/orders/OrderStatusCell.h"

#include <initializer_list>

#include "client/ui/PlainLabel.h"
#include "client/ui/SetRect.h"
#include "kit/base/Dates.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

// The dot is 10 wide at x 70, so its centre is at x 75; the lines are centred on it.
constexpr double kDot = 10;
constexpr double kDotX = 70, kDotY = 12;
constexpr double kTextX = 95;
constexpr double kLineWidth = 1;

const kit::Color kLineGrey = kit::Color::rgb255(190, 190, 190);
const kit::Color kFirstGreen = kit::Color::rgb255(14, 94, 58);

std::shared_ptr<kit::View> filled(const kit::Color& color) {
    auto view = std::make_shared<kit::View>();
    view->setBackgroundColor(color);
    return view;
}

}  // namespace

OrderStatusCell::OrderStatusCell(const std::string& reuseIdentifier)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, reuseIdentifier) {
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(kit::Color::whiteColor());
    timeLabel_ = plainLabel(13, kit::Color::rgb255(150, 150, 150));
    timeLabel_->setTextAlignment(kit::TextAlignment::Center);
    statusDot_ = filled(kLineGrey);
    statusLabel_ = plainLabel(14, kit::Color::rgb255(50, 50, 50));
    infoLabel_ = plainLabel(14, kit::Color::lightGray());
    infoLabel_->setNumberOfLines(0);
    topLine_ = filled(kLineGrey);
    bottomLine_ = filled(kLineGrey);
    separatorLine_ = filled(kit::Color::rgb255(237, 237, 237));
    for (const auto& part : std::initializer_list<std::shared_ptr<kit::View>>{
             timeLabel_, topLine_, bottomLine_, statusDot_, statusLabel_, infoLabel_, separatorLine_})
        contentView()->addSubview(part);
}

void OrderStatusCell::uiLayout() {
    double w = width(*contentView());
    // Before the cell has a width of its own, the screen width stands in.
    if (w <= 0) w = kit::Screen::main().bounds().width();
    double h = kRowHeight;
    timeLabel_->setFrame({10, 8, 50, 20});
    statusDot_->setFrame({kDotX, kDotY, kDot, kDot});
    setCornerRadius(*statusDot_, kDot / 2);
    statusLabel_->setFrame({kTextX, 5, w - kTextX, 25});
    // The status label's bottom is 30, so the info label starts at 35 and takes the remaining 64 -
    // 35 = 29 points.
    infoLabel_->setFrame({kTextX, bottom(*statusLabel_) + 5, w - kTextX, h - bottom(*statusLabel_) - 5});
    // The line's x is 70 + 5 - 0.5 = 74.5, which centres the 1-point line on the dot.
    double lineX = kDotX + kDot / 2 - kLineWidth / 2;
    topLine_->setFrame({lineX, 0, kLineWidth, kDotY});
    // The top line covers y 0 to 12 above the dot. The bottom line runs from 22 to the row's end
    // at 64, so it meets the next row's top line.
    bottomLine_->setFrame({lineX, kDotY + kDot, kLineWidth, h - kDotY - kDot});
    separatorLine_->setFrame({kTextX, h - 0.5, w - kTextX, 0.5});
}

void OrderStatusCell::layoutWithModels(const OrderStatusManager::Entries& models, kit::IndexPath indexPath) {
    uiLayout();
    auto row = std::size_t(indexPath.row);
    // A row outside the entries gets the layout only, with its texts and shape left as they were.
    if (row >= models.size()) return;
    const auto& entry = *models[row];
    // `add_time` is in seconds and is shown as hour and minute.
    timeLabel_->setText(kit::formatDate(double(entry.add_time), "HH:mm"));
    statusLabel_->setText(entry.log_info);
    infoLabel_->setText(entry.log_desc);
    // One entry gives `FirstOnly`; three entries give `First`, `Other`, `Last` for rows 0, 1, 2.
    if (models.size() == 1)
        setShape(Shape::FirstOnly);
    else if (row == 0)
        setShape(Shape::First);
    else if (row + 1 == models.size())
        setShape(Shape::Last);
    else
        setShape(Shape::Other);
}

void OrderStatusCell::setShape(Shape shape) {
    shape_ = shape;
    // `FirstOnly` counts as both first and last, so it has a green dot and no lines at all.
    bool first = shape == Shape::FirstOnly || shape == Shape::First;
    bool last = shape == Shape::FirstOnly || shape == Shape::Last;
    statusDot_->setBackgroundColor(first ? kFirstGreen : kLineGrey);
    topLine_->setHidden(first);
    bottomLine_->setHidden(last);
    separatorLine_->setHidden(last);
}

}  // namespace qb
