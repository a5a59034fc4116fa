#pragma once

#include <memory>

#include "kit/ui/View.h"

namespace qb {

// A dimming layer over a view: black at a quarter opacity, faded in when added and faded out
// before it leaves. A fade duration that is not above 0 takes kDefaultFadeDuration.
class BackgroundView : public kit::View {
public:
    static constexpr double kDefaultFadeDuration = 0.2;

    // Covers the view's bounds; transparent until added.
    static std::shared_ptr<BackgroundView> initInView(const std::shared_ptr<kit::View>& view);
    // One over the usable window, faded in now and out after the dismiss duration.
    static void showBackViewWithstartFadeDuration(double startFadeDuration, double endFadeDuration,
                                                  double dismissDuration);

    void addToView();
    void removeSelf();

    double startFadeDuration = 0;
    double endFadeDuration = 0;
    std::weak_ptr<kit::View> inView;

    using kit::View::View;
};

}  // namespace qb
