#pragma once

#include <optional>
#include <string>

#include "kit/ui/Animation.h"

namespace kit {

// Moves one value at a key path from `fromValue` to `toValue`. A missing end takes the value the
// layer shows without this animation.
class BasicAnimation : public Animation {
public:
    BasicAnimation() = default;
    BasicAnimation(std::string keyPath, std::optional<AnimationValue> from, std::optional<AnimationValue> to)
        : keyPath(std::move(keyPath)), fromValue(from), toValue(to) {}

    std::string keyPath;
    std::optional<AnimationValue> fromValue;
    std::optional<AnimationValue> toValue;

protected:
    void applyProgress(double progress, LayerValues& values) const override;
};

}  // namespace kit
