#pragma once

#include <functional>

namespace qb {

// Makes the changes inside a view animation of `duration` seconds, or at once when not animated.
void changeAnimated(bool animated, double duration, const std::function<void()>& changes);

}  // namespace qb
