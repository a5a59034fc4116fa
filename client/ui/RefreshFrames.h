#pragma once

#include "kit/ui/RefreshHeader.h"

namespace qb {

// The app's pull-to-refresh animation: the package pictures "1" to "10" for the idle, pulling and
// refreshing states alike.
void setRefreshFrames(kit::RefreshHeader& header);

}  // namespace qb
