#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/data/OrderListModel.h"

namespace qb {

// An order's goods lines grouped for the detail table: one group, or with an activity coupon the
// lines that carry a gift (each followed by its gift) and then the lines without one.
class OrderGoodsDetailModel {
public:
    using Group = OrderListModel::GoodsList;

    void resolvingOrderDetailModel(const std::shared_ptr<OrderListModel>& order);
    void resolvingOrderGoodsArray(const OrderListModel::GoodsList& lines);

    // Whether the order used its activity coupon ("act_ticket" other than 0).
    bool hasActTicket() const;

    std::shared_ptr<OrderListModel> orderDetailModel;
    long long act_ticket = 0;
    std::string act_tips;
    std::vector<Group> goodsArray;
};

}  // namespace qb
