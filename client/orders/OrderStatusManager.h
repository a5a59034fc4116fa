#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "client/orders/OrderStatusModel.h"

namespace qb {

// One order's status log, in the server's order.
class OrderStatusManager {
public:
    using Entries = std::vector<std::shared_ptr<OrderStatusModel>>;

    // The entries of `list`, in order, replacing the held ones; then `finish`.
    void modelWithObject(Entries list, const std::function<void()>& finish);

    const Entries& status() const { return status_; }

private:
    Entries status_;
};

}  // namespace qb
