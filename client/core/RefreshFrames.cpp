#include "client/core/RefreshFrames.h"

#include <string>
#include <vector>

#include "client/core/NotificationNames.h"
#include "client/ui/PackageImage.h"
#include "kit/base/NotificationCenter.h"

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

void endRefreshingOnAnyAnswer(const std::weak_ptr<const void>& owner,
                              const std::weak_ptr<kit::RefreshHeader>& header) {
    auto end = [header](const auto&) {
        auto shown = header.lock();
        if (shown && shown->isRefreshing()) shown->endRefreshing();
    };
    auto& center = kit::NotificationCenter::defaultCenter();
    center.addObserver<RefreshEnded>(owner, end);
    center.addObserver<NetWorkNotWork>(owner, end);
}

}  // namespace qb
