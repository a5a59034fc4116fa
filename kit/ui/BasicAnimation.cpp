/*
 * Applies one step of a key-path animation, interpolating between its set ends, with a missing end
 * taking the layer's current value.
 */
#include "kit/ui/BasicAnimation.h"

namespace kit {

void BasicAnimation::applyProgress(double progress, LayerValues& values) const {
    auto current = valueForKeyPath(values, keyPath);
    if (!current) return;
    auto value = interpolate(fromValue.value_or(*current), toValue.value_or(*current), progress);
    setValueForKeyPath(values, keyPath, value);
}

}  // namespace kit
