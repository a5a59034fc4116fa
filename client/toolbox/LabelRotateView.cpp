/*
 * Builds two stacked labels and a small arrow view in the constructor. It switches between the
 * normal and disabled looks by turning the arrow, fading its input views and cross-fading the
 * labels through showLabels. setTitle keeps both labels' text equal, so the cross-fade only
 * changes colour and weight.
 */
#include "client/toolbox/LabelRotateView.h"

#include "client/toolbox/AnimatedChange.h"
#include "kit/ui/ImageView.h"

namespace qb {

namespace {

std::shared_ptr<kit::Label> centredLabel(const kit::Rect& frame, const kit::Font& font, double alpha) {
    auto label = std::make_shared<kit::Label>(frame);
    label->setFont(font);
    label->setTextAlignment(kit::TextAlignment::Center);
    label->setAlpha(alpha);
    return label;
}

}  // namespace

LabelRotateView::LabelRotateView(const kit::Rect& frame) : kit::View(frame) {
    normalLabel_ =
        centredLabel({0, 0, frame.size.width, frame.size.height}, kit::Font::boldSystemFont(14), 1);
    normalLabel_->setTextColor(kit::Color::rgb255(255, 194, 0));
    // Same bounds as the normal label; alpha 0 so the view starts in the normal look.
    disableLabel_ = centredLabel(normalLabel_->bounds(), kit::Font::systemFont(14), 0);
    // Added first so it lies beneath the normal label.
    addSubview(disableLabel_);
    addSubview(normalLabel_);

    rotateView_ = std::make_shared<RotateView>(kit::Rect(0, 0, kRotateViewSide, kRotateViewSide));
    rotateView_->setNormalInputView(std::make_shared<kit::ImageView>());
    rotateView_->setDisableInputView(std::make_shared<kit::ImageView>());
    // The view's centre in its superview's coordinates, taken as a place inside it.
    rotateView_->setCenter(center());
    addSubview(rotateView_);
}

void LabelRotateView::setTitle(std::string title) {
    title_ = std::move(title);
    normalLabel_->setText(title_);
    disableLabel_->setText(title_);
}

void LabelRotateView::setRotateViewOffsetX(double offset) {
    rotateViewOffsetX_ = offset;
    auto place = rotateView_->center();
    // Adds to the current centre, not to a stored origin, so two calls with 3 move the view 6 to
    // the right.
    rotateView_->setCenter({place.x + offset, place.y});
}

void LabelRotateView::changeToNormalStateAnimated(bool animated) {
    rotateView_->changeToUpAnimated(animated);
    rotateView_->fadeToNormalInputViewAnimated(animated);
    showLabels(1, animated ? 0 : kFaintAlpha, animated);
}

void LabelRotateView::changeToDisableStateAnimated(bool animated) {
    rotateView_->changeTodownAnimated(animated);
    rotateView_->fadeToDisableInputViewAnimated(animated);
    showLabels(0, 1, animated);
}

void LabelRotateView::showLabels(double normalAlpha, double disableAlpha, bool animated) {
    // Both alphas change in one block, so when animated the labels fade into each other together
    // over kStateDuration.
    changeAnimated(animated, kStateDuration, [&] {
        normalLabel_->setAlpha(normalAlpha);
        disableLabel_->setAlpha(disableAlpha);
    });
}

}  // namespace qb
