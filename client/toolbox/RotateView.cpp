/*
 * Rotates the view to fixed angles relative to its construction-time transform and fades a front
 * input view to reveal the one behind it. The public calls go through turnTo or
 * fadeNormalInputViewTo, which hand the change to changeAnimated with the set or default duration.
 * Input views are found again by their tags.
 */
#include "client/toolbox/RotateView.h"

#include <cmath>

#include "client/toolbox/AnimatedChange.h"

namespace qb {

namespace {

// A duration of 0 or less falls back to kDefaultDuration.
double effective(double duration) {
    return duration > 0 ? duration : RotateView::kDefaultDuration;
}

}  // namespace

// The starting transform is captured here, so each turn replaces the last one instead of adding to
// it.
RotateView::RotateView(const kit::Rect& frame) : kit::View(frame), defaultTransform_(transform()) {}

void RotateView::changeToUpAnimated(bool animated) {
    turnTo(0, animated);
}

void RotateView::changeToLeftAnimated(bool animated) {
    turnTo(-M_PI_2, animated);
}

void RotateView::changeToRightAnimated(bool animated) {
    turnTo(M_PI_2, animated);
}

void RotateView::changeTodownAnimated(bool animated) {
    turnTo(M_PI, animated);
}

void RotateView::fadeToNormalInputViewAnimated(bool animated) {
    fadeNormalInputViewTo(1, animated);
}

void RotateView::fadeToDisableInputViewAnimated(bool animated) {
    fadeNormalInputViewTo(0, animated);
}

void RotateView::setNormalInputView(const std::shared_ptr<kit::View>& view) {
    adopt(view, kNormalInputViewTag);
    // The normal view goes in front and the disabled one behind, so fading the normal one to 0
    // shows the other.
    bringSubviewToFront(view.get());
}

void RotateView::setDisableInputView(const std::shared_ptr<kit::View>& view) {
    adopt(view, kDisableInputViewTag);
    sendSubviewToBack(view.get());
}

void RotateView::turnTo(double radians, bool animated) {
    auto target = defaultTransform_.rotated(radians);
    // The target is built from the stored default transform, never from the current one.
    changeAnimated(animated, effective(rotateDuration_), [&] { setTransform(target); });
}

void RotateView::fadeNormalInputViewTo(double alpha, bool animated) {
    auto normal = normalInputView();
    // Without a normal input view there is nothing to fade.
    if (!normal) return;
    changeAnimated(animated, effective(fadeDuration_), [&] { normal->setAlpha(alpha); });
}

void RotateView::adopt(const std::shared_ptr<kit::View>& view, int tag) {
    if (!view) return;
    // The view is placed at the origin with its own size, so it sits at the top-left of this view.
    view->setFrame({{0, 0}, view->bounds().size});
    view->setUserInteractionEnabled(false);
    view->setTag(tag);
    addSubview(view);
}

}  // namespace qb
