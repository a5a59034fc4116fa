#pragma once

#include <functional>
#include <optional>
#include <string>

#include "kit/ui/Animation.h"
#include "kit/ui/View.h"

namespace kit {

// The machinery of View::animate: while the changes run, views report the values they are about
// to change; afterwards each changed value gets a layer animation from the old value to the new.
class ViewAnimation {
public:
    struct Settings {
        double duration = Animation::kDefaultDuration;
        double delay = 0;
        unsigned options = AnimationOptionNone;
        std::optional<double> springDamping;  // a spring of this damping ratio, else a curve
        double springVelocity = 0;
    };

    static void run(const Settings& settings, const std::function<void()>& changes,
                    View::Completion completion);
    static void performWithoutAnimation(const std::function<void()>& changes);
    // Called by a view just before it changes the value at `keyPath`.
    static void willChange(View& view, const std::string& keyPath);
};

}  // namespace kit
