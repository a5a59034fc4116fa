#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/Alert.h"
#include "kit/ui/Button.h"
#include "kit/ui/Window.h"

namespace qb {

// An alert that goes away on a tap anywhere on the screen. It is shown in a window of its own, at
// alert level, under a transparent screen-sized button that dismisses it.
class MyalertView : public kit::Alert {
public:
    using kit::Alert::Alert;

    void show();
    // Dismisses the alert as with button 0, animated.
    void hidden();

private:
    std::shared_ptr<kit::Window> window_;
};

}  // namespace qb
