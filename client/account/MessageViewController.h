#pragma once

#include "client/core/StandInPage.h"

namespace qb {

// The messages page: the system list (0) or the customer's own (1) first. Appearing clears the
// session's new-message flag.
class MessageViewController : public StandInPage {
public:
    MessageViewController() : StandInPage("消息") {}
    int firstMessageType() const { return firstMessageType_; }
    void setFirstMessageType(int type) { firstMessageType_ = type; }

protected:
    void viewWillAppear(bool animated) override;

private:
    int firstMessageType_ = 1;
};

}  // namespace qb
