#include "client/orders/OrderStatusManager.h"

#include "client/core/RecordValues.h"

namespace qb {

void OrderStatusManager::modelWithObject(const nlohmann::json& list, const std::function<void()>& finish) {
    status_ = recordsOf<OrderStatusModel>(list).value_or(Entries{});
    if (finish) finish();
}

}  // namespace qb
