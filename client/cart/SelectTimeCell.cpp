/*
 * Builds a delivery-slot row of two buttons and passes a tapped button's title to the weakly held
 * delegate. makeSlotButton gives each button its unchosen look and its tap action, layoutSubviews
 * splits the row's width between them, loadDataFont sets their titles, and sethilight restyles
 * both at once.
 */
#include "client/cart/SelectTimeCell.h"

#include "client/ui/Color16ToRgb.h"
#include "client/ui/NibProperty.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"

namespace qb {

namespace {

constexpr double kMargin = 10;
constexpr double kTimeButtonHeight = 40;

}  // namespace

SelectTimeCell::SelectTimeCell(std::string reuseIdentifier)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(kit::Color::clear());
    contentView()->setBackgroundColor(kit::Color::clear());
    leftButton_ = makeSlotButton();
    rightButton_ = makeSlotButton();
}

std::shared_ptr<kit::Button> SelectTimeCell::makeSlotButton() {
    auto button = std::make_shared<kit::Button>();
    button->setTitleColor(kit::Color::black());
    button->setTitleFont(kit::Font::systemFont(12));
    button->setBackgroundColor(kit::Color::whiteColor());
    // Every slot button starts with the unchosen look until sethilight marks it.
    setLook(*button, false);
    // The button is the row's own subview: it never outlives it.
    kit::addAction(*button, kit::ControlEvent::TouchUpInside,
                   [this](kit::Button& control) { buttonEvent(control); });
    contentView()->addSubview(button);
    return button;
}

void SelectTimeCell::layoutSubviews() {
    kit::TableViewCell::layoutSubviews();
    // The row holds two equal buttons and three margins: on a 320-wide row each is (320 - 30) / 2
    // = 145, and the right one starts at 10 + 145 + 10 = 155.
    double width = (bounds().width() - 3 * kMargin) / 2;
    leftButton_->setFrame({kMargin, kMargin, width, kTimeButtonHeight});
    rightButton_->setFrame({2 * kMargin + width, kMargin, width, kTimeButtonHeight});
}

void SelectTimeCell::loadDataFont(const std::string& left, const std::string& right) {
    leftButton_->setTitle(left);
    rightButton_->setTitle(right);
    rightButton_->setHidden(right.empty());
}

void SelectTimeCell::sethilight(bool chosen, const std::string& slot) {
    // A left title equal to `slot` takes the mark; otherwise, when `chosen`, the right button
    // takes it whatever its title.
    bool left = chosen && leftButton_->currentTitle() == slot;
    setLook(*leftButton_, left);
    setLook(*rightButton_, chosen && !left);
}

void SelectTimeCell::setLook(kit::Button& button, bool chosen) {
    // A chosen button shows the framed picture with no border or rounding; an unchosen one gets an
    // empty image, a 1-point grey border and a radius of 5.
    button.setBackgroundImage(chosen ? packageImage(kChosenBackground) : kit::Image());
    setBorderWidth(button, chosen ? 0 : 1);
    setBorderColor(button, colorWithHexString("d8d8d8"));
    setCornerRadius(button, chosen ? 0 : 5);
}

void SelectTimeCell::buttonEvent(const kit::Button& button) {
    // The delegate is held weakly: once it is gone, a tap does nothing.
    if (auto delegate = delegate_.lock()) delegate->selectTime(button.currentTitle(), *this);
}

}  // namespace qb
