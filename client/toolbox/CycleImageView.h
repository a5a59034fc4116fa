#pragma once

#include <memory>
#include <vector>

#include "kit/ui/ImageView.h"

namespace qb {

// The pull-to-refresh header's picture: four fishes side by side under a banner. It stands still;
// the header's start and stop requests change nothing.
class CycleImageView : public kit::View {
public:
    static constexpr int kFirstFishTag = 11;

    explicit CycleImageView(const kit::Rect& frame);

    const std::vector<std::shared_ptr<kit::ImageView>>& imageArray() const { return imageArray_; }
    void startRun() {}
    void stopRun() {}
    void animationDidStop(bool /*finished*/) { startRun(); }

private:
    std::vector<std::shared_ptr<kit::ImageView>> imageArray_;
};

}  // namespace qb
