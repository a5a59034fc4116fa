/*
 * Loads the package pictures "1" to "10" as pull-to-refresh frames, skips any that come back null,
 * and gives the same list to the idle, pulling and refreshing states.
 */
#include "client/ui/RefreshFrames.h"

#include <string>
#include <vector>

#include "client/ui/PackageImage.h"

namespace qb {

namespace {

constexpr int kRefreshFrames = 10;

}  // namespace

void setRefreshFrames(kit::RefreshHeader& header) {
    std::vector<kit::Image> frames;
    for (int i = 1; i <= kRefreshFrames; ++i)
        if (auto frame = packageImage(std::to_string(i)); !frame.isNull()) frames.push_back(frame);
    for (auto state : {kit::RefreshHeader::State::Idle, kit::RefreshHeader::State::Pulling,
                       kit::RefreshHeader::State::Refreshing})
        header.setImages(state, frames);
}

}  // namespace qb
