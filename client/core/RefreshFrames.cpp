#include "client/core/RefreshFrames.h"

#include <string>
#include <vector>

#include "client/data/NotificationNames.h"
#include "client/ui/PackageImage.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/RunLoop.h"

namespace qb {

namespace {

constexpr int kRefreshFrames = 10;

}  // namespace

void setRefreshFrames(kit::RefreshHeader& header) {
    // The header shows only when the content is pulled: its frames, drawn the first time they are
    // asked for, come after the page's first frame instead of before it.
    kit::RunLoop::main().post([weak = header.weakAs<kit::RefreshHeader>()] {
        auto shown = weak.lock();
        if (!shown) return;
        std::vector<kit::Image> frames;
        for (int i = 1; i <= kRefreshFrames; ++i)
            if (auto frame = packageImage(std::to_string(i)); !frame.isNull()) frames.push_back(frame);
        for (auto state : {kit::RefreshHeader::State::Idle, kit::RefreshHeader::State::Pulling,
                           kit::RefreshHeader::State::Refreshing})
            shown->setImages(state, frames);
    });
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
