#pragma once

#include "client/account/MessageListViewController.h"

namespace qb {

// The system-message list: the chain's messages for the customer's city and the whole country. A
// pull ends when an answer arrives, or when the request gets none.
class SystemMessageViewController : public MessageListViewController {
public:
    static constexpr const char* kCellIdentifier = "systemCell";

    void requestData() override { getSystemMessage(); }
    void getSystemMessage() { loadMessages(); }
    MessageManager& sysMsgManager() { return messageManager(); }

protected:
    void viewDidLoad() override;
    MessageListType listType() const override { return MessageListType::System; }
    const char* cellIdentifier() const override { return kCellIdentifier; }
    void answerArrived() override { endRefreshing(); }
};

}  // namespace qb
