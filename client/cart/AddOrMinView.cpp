/*
 * Builds the three-square quantity stepper and filters its taps. Plus is checked against
 * CartLook::kMaxCount before the delegate hears of it; every other tap goes straight to editCount.
 */
#include "client/cart/AddOrMinView.h"

#include <nlohmann/json.hpp>

#include "client/cart/CartLook.h"
#include "client/data/ServerValue.h"
#include "client/ui/PackageImage.h"

namespace qb {

namespace {

constexpr double kSquare = 30;

}  // namespace

AddOrMinView::AddOrMinView(const kit::Rect& frame) : kit::View(frame) {
    // Minus sits at x 0, the number at 30 and plus at 60, each 30 wide, 90 in all.
    minusButton_ = makeButton(kMinusTag, "减", 0);
    numLabel_ = std::make_shared<kit::Label>(kit::Rect(kSquare, 0, kSquare, kSquare));
    numLabel_->setTextAlignment(kit::TextAlignment::Center);
    numLabel_->setFont(kit::Font::systemFont(14));
    // Shows 1 until setNum is called.
    numLabel_->setText("1");
    addSubview(numLabel_);
    plusButton_ = makeButton(kPlusTag, "加", 2 * kSquare);
}

std::shared_ptr<kit::Button> AddOrMinView::makeButton(int tag, const char* image, double x) {
    auto button = std::make_shared<kit::Button>(kit::Rect(x, 0, kSquare, kSquare));
    button->setTag(tag);
    button->setImage(packageImage(image));
    // The button is the stepper's own subview: it never outlives it.
    kit::addAction(*button, kit::ControlEvent::TouchUpInside,
                   [this](kit::Button& control) { buEvent(control); });
    addSubview(button);
    return button;
}

void AddOrMinView::setNum(const std::string& number) {
    numLabel_->setText(number);
}

void AddOrMinView::hiddenOprate() {
    // The number stays visible.
    plusButton_->setHidden(true);
    minusButton_->setHidden(true);
}

void AddOrMinView::buEvent(kit::Button& button) {
    if (button.tag() == kPlusTag &&
        ServerValue::integer(nlohmann::json(numLabel_->text())) >= CartLook::kMaxCount) {
        CartLook::toast(CartLook::kTooMany, CartLook::kTooManyToastSeconds);
        return;
    }
    // Minus has no lower bound here, so the delegate decides. With the delegate gone, taps are
    // ignored.
    if (auto delegate = delegate_.lock()) delegate->editCount(button);
}

}  // namespace qb
