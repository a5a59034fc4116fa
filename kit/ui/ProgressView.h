#pragma once

#include <memory>

#include "kit/ui/View.h"

namespace kit {

// A thin track filled from the left as far as the progress. The fill is a subview, so an animated
// change slides it with View::animate.
class ProgressView : public View {
public:
    ProgressView();
    explicit ProgressView(const Rect& frame);

    double progress() const { return progress_; }
    // Kept within 0 ... 1.
    void setProgress(double progress, bool animated = false);

    const Color& progressTintColor() const { return fill_->backgroundColor(); }
    void setProgressTintColor(const Color& color) { fill_->setBackgroundColor(color); }
    const Color& trackTintColor() const { return backgroundColor(); }
    void setTrackTintColor(const Color& color) { setBackgroundColor(color); }

    // The filled part, in the view's coordinates.
    Rect fillRect() const;

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override { return {size.width, 2}; }

    static constexpr double kAnimationDuration = 0.25;

private:
    double progress_ = 0;
    std::shared_ptr<View> fill_;
};

}  // namespace kit
