/*
 * Keeps one order's status entries; `modelWithObject` replaces them as a whole and then runs
 * `finish`, if it is set.
 */
#include "client/orders/OrderStatusManager.h"

#include <utility>

namespace qb {

void OrderStatusManager::modelWithObject(OrderStatusManager::Entries list,
                                         const std::function<void()>& finish) {
    status_ = std::move(list);
    if (finish) finish();
}

}  // namespace qb
