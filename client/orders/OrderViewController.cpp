#include "client/orders/OrderViewController.h"

#include "client/core/User.h"

namespace qb {

void OrderViewController::viewWillAppear(bool animated) {
    User::shareInstance().setHasNewOrder(false);
    StandInPage::viewWillAppear(animated);
}

}  // namespace qb
