#pragma once

#include "kit/ui/View.h"

namespace qb {

// The view operations of the dimming-layer family (the class BackgroundView has its own header).

void removeAllSubViews(kit::View& view);

}  // namespace qb
