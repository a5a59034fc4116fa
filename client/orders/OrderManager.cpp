/*
 * Holds the orders of the list; both setters replace the whole list, and `modelWithObject` then
 * runs `finish` if it is set.
 */
#include "client/orders/OrderManager.h"

#include <utility>

namespace qb {

void OrderManager::modelWithObject(OrderManager::Orders list, const std::function<void()>& finish) {
    orderLists_ = std::move(list);
    if (finish) finish();
}

}  // namespace qb
