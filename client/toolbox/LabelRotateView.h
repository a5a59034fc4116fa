#pragma once

#include <memory>
#include <string>

#include "client/toolbox/RotateView.h"
#include "kit/ui/Label.h"

namespace qb {

// A title with a two-state look: a bold yellow normal label over a plain disabled one, and a small
// RotateView beside it that points up when normal and down when disabled. The state is not kept:
// it is whatever the last change set. It starts in the normal look.
class LabelRotateView : public kit::View {
public:
    static constexpr double kRotateViewSide = 7;
    static constexpr double kStateDuration = 0.25;
    // What a normal look set at once leaves of the disabled label.
    static constexpr double kFaintAlpha = 0.1;

    explicit LabelRotateView(const kit::Rect& frame = {});

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    double rotateViewOffsetX() const { return rotateViewOffsetX_; }
    // Moves the rotating view right by the offset from where it stands: calls add up.
    void setRotateViewOffsetX(double offset);

    void changeToNormalStateAnimated(bool animated);
    void changeToDisableStateAnimated(bool animated);

    const std::shared_ptr<kit::Label>& normalLabel() const { return normalLabel_; }
    const std::shared_ptr<kit::Label>& disableLabel() const { return disableLabel_; }
    const std::shared_ptr<RotateView>& rotateView() const { return rotateView_; }

private:
    void showLabels(double normalAlpha, double disableAlpha, bool animated);

    std::shared_ptr<kit::Label> normalLabel_;
    std::shared_ptr<kit::Label> disableLabel_;
    std::shared_ptr<RotateView> rotateView_;
    std::string title_;
    double rotateViewOffsetX_ = 0;
};

}  // namespace qb
