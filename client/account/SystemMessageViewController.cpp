#include "client/account/SystemMessageViewController.h"

#include "client/core/NotificationNames.h"
#include "kit/base/NotificationCenter.h"

namespace qb {

namespace {

// Every answer, error codes included, is announced by the first; a request that gets no answer by the second.

}  // namespace

SystemMessageViewController::~SystemMessageViewController() {
    auto& center = kit::NotificationCenter::defaultCenter();
    for (const char* name : {kEndRefreshNotification, kNetWorkNotWorkNotification})
        center.removeObserver(this, name);
}

void SystemMessageViewController::viewDidLoad() {
    MessageListViewController::viewDidLoad();
    // A pull whose answer carries no data for the list ends as well, instead of spinning on.
    auto weak = weakAs<SystemMessageViewController>();
    auto end = [weak](const kit::Notification&) {
        if (auto page = weak.lock()) page->endRefreshing();
    };
    auto& center = kit::NotificationCenter::defaultCenter();
    for (const char* name : {kEndRefreshNotification, kNetWorkNotWorkNotification})
        center.addObserver(weak, name, end);
}

}  // namespace qb
