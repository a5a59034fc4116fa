#include "client/account/MessageViewController.h"

#include "client/core/User.h"

namespace qb {

void MessageViewController::viewWillAppear(bool animated) {
    User::shareInstance().setNewNews(false);
    StandInPage::viewWillAppear(animated);
}

}  // namespace qb
