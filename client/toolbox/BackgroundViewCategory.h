#pragma once

#include <functional>
#include <memory>

#include "client/toolbox/BackgroundView.h"
#include "kit/ui/View.h"

namespace qb {

// The view operations of the dimming-layer family.

void removeAllSubViews(kit::View& view);

inline constexpr int kBackgroundViewTag = 4008084;

// Makes a dimming layer in the view (tag kBackgroundViewTag), lets the block set it up, then adds
// it (fading in).
void showBackgroundViewAndConfig(const std::shared_ptr<kit::View>& view,
                                 const std::function<void(BackgroundView&)>& config);
// The view's dimming layer, when it has one, fades out and leaves.
void removeBackgroundView(kit::View& view);

}  // namespace qb
