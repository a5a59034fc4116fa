#pragma once

#include <memory>
#include <vector>

#include "kit/ui/Animation.h"

namespace kit {

// Runs several animations together on one layer; each one's beginTime counts from the group's
// start, and the group's duration cuts them off. Only the group's onStop is called.
class AnimationGroup : public Animation {
public:
    std::vector<std::shared_ptr<Animation>> animations;

    // Without a duration of its own, the group lasts until its last member ends.
    double passDuration() const override;

protected:
    // A group's progress is measured in seconds: its members run on their own timing.
    double progressAt(double time) const override { return time; }
    void applyProgress(double seconds, LayerValues& values) const override;
};

}  // namespace kit
