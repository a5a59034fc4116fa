/*
 * Keeps the order and its coupon fields, and splits its goods into table sections: all lines in
 * one group without a coupon, or, with one, the gift-bearing lines with each gift, then the plain
 * lines.
 */
#include "client/orders/OrderGoodsDetailModel.h"

namespace qb {

void OrderGoodsDetailModel::resolvingOrderDetailModel(const std::shared_ptr<OrderListModel>& order) {
    orderDetailModel = order;
    // A null order yields no coupon, empty tips and a single empty group.
    act_ticket = order ? order->act_ticket : 0;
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
        // Each gift goes right after its line, so it shows as the next row.
        withGift.push_back(line->gift);
    }
    goodsArray = {std::move(withGift), std::move(withoutGift)};
}

bool OrderGoodsDetailModel::hasActTicket() const {
    return act_ticket != 0;
}

}  // namespace qb
