#include "client/account/MessageManager.h"

#include <nlohmann/json.hpp>

namespace qb {

void MessageManager::modelManagerWithMessageArray(const nlohmann::json& list,
                                                  const std::function<void()>& completion) {
    std::vector<std::shared_ptr<MessageModel>> built;
    if (list.is_array())
        for (const auto& element : list) built.push_back(MessageModel::initWithNSDictionary(element));
    messages_ = std::move(built);
    if (completion) completion();
}

}  // namespace qb
