/*
 * Ends the pull's spinner kRefreshSeconds after it begins, unless the header is already gone.
 */
#include "client/account/UserMessageViewController.h"

#include "kit/base/RunLoop.h"

namespace qb {

void UserMessageViewController::pullBegan() {
    std::weak_ptr<kit::RefreshHeader> header = refreshHeader();
    kit::RunLoop::main().after(kRefreshSeconds, [header] {
        if (auto shown = header.lock()) shown->endRefreshing();
    });
}

}  // namespace qb
