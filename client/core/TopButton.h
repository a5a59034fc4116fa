#pragma once

#include <memory>

#include "kit/ui/Button.h"
#include "kit/ui/PanGestureRecognizer.h"
#include "kit/ui/ScrollView.h"

namespace qb {

// The round button in the bottom right corner that scrolls a list back to the top. It follows the
// finger when dragged.
class TopButton : public kit::Button {
public:
    explicit TopButton(std::weak_ptr<kit::ScrollView> scroView);
    // The frame is always (W - 50, H - 50, 50, 50).
    static std::shared_ptr<TopButton> initWithFrame(const kit::Rect& ignored,
                                                    std::weak_ptr<kit::ScrollView> andScroView);

    // Scrolls back to (0, offsetY), animated, posts ResetToZero and hides.
    void scroToTop();
    void show();
    void hidden();
    void panEvent(kit::PanGestureRecognizer& pan);

    double offsetY() const { return offsetY_; }
    void setOffsetY(double offset) { offsetY_ = offset; }

private:
    void setHiddenInAnimation(bool hide);

    double offsetY_ = 0;
    std::weak_ptr<kit::ScrollView> scroView_;
};

}  // namespace qb
