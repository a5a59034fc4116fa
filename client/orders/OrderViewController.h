#pragma once

#include "client/core/StandInPage.h"

namespace qb {

// The order list. Appearing clears the session's new-order flag.
class OrderViewController : public StandInPage {
public:
    OrderViewController() : StandInPage("我的订单") {}

protected:
    void viewWillAppear(bool animated) override;
};

}  // namespace qb
