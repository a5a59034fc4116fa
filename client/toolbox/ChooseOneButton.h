#pragma once

#include <array>
#include <memory>

#include "client/toolbox/ChooseOneButtonDelegate.h"
#include "client/toolbox/LabelRotateView.h"
#include "kit/ui/Button.h"

namespace qb {

// A three-segment sort selector: "Top Rated", "Distance", "Minimum". The chosen segment shows the
// normal look and the other two the disabled one; a tap chooses its segment (again, when it is
// already chosen) and tells the delegate.
class ChooseOneButton : public kit::View {
public:
    static constexpr int kFirstButtonTag = 17;
    static constexpr double kRotateViewOffsetX = 35;

    explicit ChooseOneButton(const kit::Rect& frame = {});

    // The tapped segment button: tag 17 the first, 18 the second, any other the third.
    void buttonEvents(const kit::Button& sender);

    std::shared_ptr<ChooseOneButtonDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ChooseOneButtonDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<LabelRotateView>& labelView1() const { return labelViews_[0]; }
    const std::shared_ptr<LabelRotateView>& labelView2() const { return labelViews_[1]; }
    const std::shared_ptr<LabelRotateView>& labelView3() const { return labelViews_[2]; }
    double labelWidth() const { return labelWidth_; }
    double labelHeight() const { return labelHeight_; }

private:
    void choose(std::size_t index);

    std::array<std::shared_ptr<LabelRotateView>, 3> labelViews_;
    std::weak_ptr<ChooseOneButtonDelegate> delegate_;
    double labelWidth_ = 0;
    double labelHeight_ = 0;
};

}  // namespace qb
