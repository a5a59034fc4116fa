#include "client/orders/OrderManager.h"

#include "client/core/RecordValues.h"

namespace qb {

void OrderManager::modelWithObject(const nlohmann::json& list, const std::function<void()>& finish) {
    orderLists_ = recordsOf<OrderListModel>(list).value_or(Orders{});
    if (finish) finish();
}

}  // namespace qb
