#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "client/account/MessageModel.h"

namespace qb {

// The messages of one list page, replaced as a whole by each answer.
class MessageManager {
public:
    using Messages = std::vector<std::shared_ptr<MessageModel>>;

    const Messages& messages() const { return messages_; }

    // Keeps the messages of an answer, in order; then the completion.
    void modelManagerWithMessageArray(Messages list, const std::function<void()>& completion);

private:
    Messages messages_;
};

}  // namespace qb
