#pragma once

#include "kit/gfx/Color.h"
#include "kit/ui/ProgressView.h"

namespace qb {

// The thin bar over a web page while its first page loads: at kStarted when loading starts, full
// when it finishes, and off the page for good kRemoveDelay seconds later, so later loads show no
// bar. A failed load leaves it where it is.
class WebLoadBar : public kit::ProgressView {
public:
    static constexpr double kStarted = 0.8;
    static constexpr double kRemoveDelay = 0.5;

    WebLoadBar(const kit::Rect& frame, const kit::Color& barColor);

    void loadStarted();
    void loadFinished();

private:
    bool finished_ = false;
};

}  // namespace qb
