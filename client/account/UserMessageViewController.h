#pragma once

#include "client/account/MessageListViewController.h"

namespace qb {

// The customer's own messages. A pull ends 1.5 s after it began, whatever the answer.
class UserMessageViewController : public MessageListViewController {
public:
    static constexpr const char* kCellIdentifier = "userCell";
    static constexpr double kRefreshSeconds = 1.5;

    void requestData() override { getUserMessage(); }
    void getUserMessage() { loadMessages(); }
    MessageManager& usrMsgManager() { return messageManager(); }

protected:
    MessageListType listType() const override { return MessageListType::User; }
    const char* cellIdentifier() const override { return kCellIdentifier; }
    void pullBegan() override;
};

}  // namespace qb
