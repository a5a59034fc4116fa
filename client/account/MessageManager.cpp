/*
 * Stores each answer's messages whole, dropping the old ones, then runs the completion if there is
 * one.
 */
#include "client/account/MessageManager.h"

namespace qb {

void MessageManager::modelManagerWithMessageArray(Messages list, const std::function<void()>& completion) {
    messages_ = std::move(list);
    if (completion) completion();
}

}  // namespace qb
