/*
 * The group's time within its pass is seconds since its start, handed unchanged to each member's
 * apply. Without its own duration, the group lasts until its latest member's endTime.
 */
#include "kit/ui/AnimationGroup.h"

#include <algorithm>

namespace kit {

double AnimationGroup::passDuration() const {
    if (duration > 0) return duration;
    double longest = 0;
    for (auto& animation : animations) {
        // Null members are skipped.
        if (animation) longest = std::max(longest, animation->endTime());
    }
    return longest > 0 ? longest : kDefaultDuration;
}

void AnimationGroup::applyProgress(double seconds, LayerValues& values) const {
    for (auto& animation : animations) {
        if (animation) animation->apply(seconds, values);
    }
}

}  // namespace kit
