#pragma once

#include <memory>

#include "kit/ui/View.h"

namespace qb {

// A small view that turns to one of four fixed orientations and cross-fades between two stacked
// input views: the normal one in front, the disabled one behind it. Turns are absolute, measured
// from the transform the view had when made.
class RotateView : public kit::View {
public:
    static constexpr int kNormalInputViewTag = 61183;
    static constexpr int kDisableInputViewTag = 61184;
    static constexpr double kDefaultDuration = 0.25;

    explicit RotateView(const kit::Rect& frame = {});

    void changeToUpAnimated(bool animated);
    void changeToLeftAnimated(bool animated);   // a quarter turn counter-clockwise
    void changeToRightAnimated(bool animated);  // a quarter turn clockwise
    void changeTodownAnimated(bool animated);   // half a turn
    // The normal input view fully shown, or fully transparent so that the disabled one shows.
    void fadeToNormalInputViewAnimated(bool animated);
    void fadeToDisableInputViewAnimated(bool animated);

    // Each is moved to the origin (its size kept), made deaf to touches, tagged and added.
    void setNormalInputView(const std::shared_ptr<kit::View>& view);
    void setDisableInputView(const std::shared_ptr<kit::View>& view);
    std::shared_ptr<kit::View> normalInputView() { return viewWithTag(kNormalInputViewTag); }
    std::shared_ptr<kit::View> disableInputView() { return viewWithTag(kDisableInputViewTag); }

    const kit::AffineTransform& defaultTransform() const { return defaultTransform_; }
    // 0 or less means 0.25 s.
    double rotateDuration() const { return rotateDuration_; }
    void setRotateDuration(double seconds) { rotateDuration_ = seconds; }
    double fadeDuration() const { return fadeDuration_; }
    void setFadeDuration(double seconds) { fadeDuration_ = seconds; }

private:
    void turnTo(double radians, bool animated);
    void fadeNormalInputViewTo(double alpha, bool animated);
    void adopt(const std::shared_ptr<kit::View>& view, int tag);

    kit::AffineTransform defaultTransform_;
    double rotateDuration_ = 0;
    double fadeDuration_ = 0;
};

}  // namespace qb
