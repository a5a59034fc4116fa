/*
 * Runs the changes inside kit's view animation, or directly when not animated.
 */
#include "client/toolbox/AnimatedChange.h"

#include "kit/ui/View.h"

namespace qb {

void changeAnimated(bool animated, double duration, const std::function<void()>& changes) {
    if (animated)
        kit::View::animate(duration, changes);
    else
        changes();
}

}  // namespace qb
