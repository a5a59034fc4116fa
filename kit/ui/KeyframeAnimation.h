#pragma once

#include <string>
#include <vector>

#include "kit/ui/Animation.h"

namespace kit {

// Moves a value at a key path through a list of values (a path of points, say), each reached at
// its key time (fractions of the pass, rising from 0 to 1; evenly spread when not given).
class KeyframeAnimation : public Animation {
public:
    KeyframeAnimation() = default;
    KeyframeAnimation(std::string keyPath, std::vector<AnimationValue> values)
        : keyPath(std::move(keyPath)), values(std::move(values)) {}

    std::string keyPath;
    std::vector<AnimationValue> values;
    std::vector<double> keyTimes;

protected:
    void applyProgress(double progress, LayerValues& layer) const override;

private:
    double keyTime(std::size_t index) const;
};

}  // namespace kit
