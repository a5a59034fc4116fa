#include "client/orders/OrderGoodsDetailModel.h"

#include "client/core/ServerValue.h"

namespace qb {

void OrderGoodsDetailModel::resolvingOrderDetailModel(const std::shared_ptr<OrderListModel>& order) {
    orderDetailModel = order;
    act_ticket = order ? order->act_ticket : std::string();
    act_tips = order ? order->act_tips : std::string();
    OrderListModel::GoodsList lines = order ? order->goods_list : OrderListModel::GoodsList{};
    if (hasActTicket())
        resolvingOrderGoodsArray(lines);
    else
        goodsArray = {lines};
}

void OrderGoodsDetailModel::resolvingOrderGoodsArray(const OrderListModel::GoodsList& lines) {
    Group withGift, withoutGift;
    for (const auto& line : lines) {
        if (!line->hasGift()) {
            withoutGift.push_back(line);
            continue;
        }
        withGift.push_back(line);
        withGift.push_back(OrderGoodsModel::initWithDictionary(line->gift));
    }
    goodsArray = {std::move(withGift), std::move(withoutGift)};
}

bool OrderGoodsDetailModel::hasActTicket() const {
    return ServerValue::integer(act_ticket) != 0;
}

}  // namespace qb
