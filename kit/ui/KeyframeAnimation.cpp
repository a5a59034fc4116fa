/*
 * Interpolates a key-path value between neighbouring keyframes at the pass's progress.
 */
#include "kit/ui/KeyframeAnimation.h"

#include <algorithm>

namespace kit {

double KeyframeAnimation::keyTime(std::size_t index) const {
    if (keyTimes.size() == values.size()) return keyTimes[index];
    return values.size() < 2 ? 0 : double(index) / double(values.size() - 1);
}

void KeyframeAnimation::applyProgress(double progress, LayerValues& layer) const {
    if (values.empty()) return;
    std::size_t segment = 0;
    while (segment + 2 < values.size() && progress >= keyTime(segment + 1)) ++segment;
    if (values.size() == 1) {
        setValueForKeyPath(layer, keyPath, values.front());
        return;
    }
    double start = keyTime(segment), end = keyTime(segment + 1);
    double local = end > start ? std::clamp((progress - start) / (end - start), 0.0, 1.0) : 1.0;
    setValueForKeyPath(layer, keyPath, interpolate(values[segment], values[segment + 1], local));
}

}  // namespace kit
