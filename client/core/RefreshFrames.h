#pragma once

#include <memory>

#include "kit/ui/RefreshHeader.h"

namespace qb {

// The app's pull-to-refresh animation: the package pictures "1" to "10" for the idle, pulling and
// refreshing states alike, set once the run loop turns (after the page is first drawn).
void setRefreshFrames(kit::RefreshHeader& header);
// Ends the header's refreshing on whatever comes back from the gateway: an answer
// (RefreshEnded) or a failed call (NetWorkNotWork), for as long as `owner` lives.
void endRefreshingOnAnyAnswer(const std::weak_ptr<const void>& owner,
                              const std::weak_ptr<kit::RefreshHeader>& header);

}  // namespace qb
