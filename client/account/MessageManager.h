#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "client/account/MessageModel.h"

namespace qb {

// The messages of one list page, replaced as a whole by each answer.
class MessageManager {
public:
    const std::vector<std::shared_ptr<MessageModel>>& messages() const { return messages_; }

    // One message per element, in order; then the completion.
    void modelManagerWithMessageArray(const nlohmann::json& list, const std::function<void()>& completion);

private:
    std::vector<std::shared_ptr<MessageModel>> messages_;
};

}  // namespace qb
