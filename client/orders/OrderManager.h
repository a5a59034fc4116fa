#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "client/data/OrderListModel.h"

namespace qb {

// The orders the order list shows, in display order; empty until the first page arrives.
class OrderManager {
public:
    using Orders = std::vector<std::shared_ptr<OrderListModel>>;

    // The records of `list`, in order, replacing the held list; then `finish`.
    void modelWithObject(Orders list, const std::function<void()>& finish);
    // Replaces the held list with `orders` as given (a load-more passes the old ones and the new).
    void loadData(Orders orders) { orderLists_ = std::move(orders); }

    const Orders& orderLists() const { return orderLists_; }

private:
    Orders orderLists_;
};

}  // namespace qb
