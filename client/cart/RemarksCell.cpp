#include "client/cart/RemarksCell.h"

#include "client/cart/OrderFormLook.h"
#include "client/ui/NibProperty.h"
#include "client/ui/SetRect.h"
#include "kit/ui/ScrollView.h"

namespace qb {

namespace {

constexpr double kRemarksPanelHeight = 140;
constexpr double kFrameLeft = 60;
constexpr double kInset = 10;
const kit::Color kTeal = kit::Color::rgb255(64, 190, 170);

}  // namespace

std::shared_ptr<RemarksCell> RemarksCell::make() {
    auto cell = std::make_shared<RemarksCell>();
    cell->reMarkField_->setDelegate(cell->weakAs<RemarksCell>());
    return cell;
}

RemarksCell::RemarksCell() {
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(kit::Color::clear());
    auto panel = OrderFormLook::panel(kRemarksPanelHeight);
    contentView()->addSubview(panel);
    double width = panel->bounds().width();
    panel->addSubview(
        OrderFormLook::label("请留言", {OrderFormLook::kLeft, kInset, kFrameLeft - 10, 30}, "333333", 14));

    kit::Rect frameRect{kFrameLeft, kInset, width - kFrameLeft - kInset, kRemarksPanelHeight - 2 * kInset};
    auto frame = std::make_shared<kit::View>(frameRect);
    setBorderWidth(*frame, 2);
    setBorderColor(*frame, kTeal);
    setCornerRadius(*frame, 20);
    panel->addSubview(frame);

    auto scroller =
        std::make_shared<kit::ScrollView>(kit::Rect{12, 6, frameRect.width() - 24, frameRect.height() - 12});
    scroller->setShowsHorizontalScrollIndicator(false);
    frame->addSubview(scroller);
    reMarkField_ = std::make_shared<kit::TextView>(scroller->bounds());
    reMarkField_->setFont(kit::Font::systemFont(14));
    reMarkField_->setPlaceholder(kPlaceholder);
    reMarkField_->setReturnKeyType(kit::ReturnKeyType::Done);
    scroller->addSubview(reMarkField_);
}

// The line break is kept; the keyboard goes once it has been typed.
std::optional<bool> RemarksCell::textViewShouldChangeTextInRange(kit::TextView& view, kit::TextRange,
                                                                 const std::string& replacement) {
    if (replacement == "\n") view.resignFirstResponder();
    return true;
}

void RemarksCell::textViewDidChange(kit::TextView& view) {
    if (remarkChanged_) remarkChanged_(view.text());
}

}  // namespace qb
