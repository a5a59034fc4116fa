#include "client/account/SystemMessageViewController.h"

#include "client/data/NotificationNames.h"
#include "kit/base/NotificationCenter.h"

namespace qb {

void SystemMessageViewController::viewDidLoad() {
    MessageListViewController::viewDidLoad();
    // A pull whose answer carries no data for the list ends as well, instead of spinning on: every
    // answer, error codes included, is announced by the first; a request that gets no answer by the
    // second.
    auto weak = weakAs<SystemMessageViewController>();
    auto end = [weak](const auto&) {
        if (auto page = weak.lock()) page->endRefreshing();
    };
    auto& center = kit::NotificationCenter::defaultCenter();
    center.addObserver<RefreshEnded>(weak, end);
    center.addObserver<NetWorkNotWork>(weak, end);
}

}  // namespace qb
