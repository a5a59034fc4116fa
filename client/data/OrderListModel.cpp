/*
 * Reads one order from an answer value. readShared fills the fields in kFields, goods_list among
 * them. initWithDictionary then reads "order_status" and "deliver_type" itself and hands them to
 * the private setters, which keep only known codes as display texts. statusDescription is the one
 * table of state texts. addTimeText turns the placed time into the page's format.
 */
#include "client/data/OrderListModel.h"

#include <algorithm>
#include <map>

#include "client/data/ServerValue.h"
#include "kit/base/Dates.h"

namespace qb {

const RecordFields<OrderListModel> OrderListModel::kFields = {
    QB_FIELD(OrderListModel, mobile),       QB_FIELD(OrderListModel, province),
    QB_FIELD(OrderListModel, order_id),     QB_FIELD(OrderListModel, user_id),
    QB_FIELD(OrderListModel, user_name),    QB_FIELD(OrderListModel, address),
    QB_FIELD(OrderListModel, city),         QB_FIELD(OrderListModel, total_quantity),
    QB_FIELD(OrderListModel, district),     QB_FIELD(OrderListModel, order_no),
    QB_FIELD(OrderListModel, total_paid),   QB_FIELD(OrderListModel, add_time),
    QB_FIELD(OrderListModel, shop_id),      QB_FIELD(OrderListModel, goods_amount),
    QB_FIELD(OrderListModel, shop_name),    QB_FIELD(OrderListModel, book_time),
    QB_FIELD(OrderListModel, total_amount), QB_FIELD(OrderListModel, post_fee),
    QB_FIELD(OrderListModel, discount),     QB_FIELD(OrderListModel, user_messge),
    QB_FIELD(OrderListModel, goods_list),   QB_FIELD(OrderListModel, shop_phone),
    QB_FIELD(OrderListModel, score),        QB_FIELD(OrderListModel, goods_num),
    QB_FIELD(OrderListModel, gift_num),     QB_FIELD(OrderListModel, pay_status),
    QB_FIELD(OrderListModel, pay_type),     QB_FIELD(OrderListModel, pay_time),
    QB_FIELD(OrderListModel, act_ticket),   QB_FIELD(OrderListModel, act_tips),
};

const std::vector<ValueShape::Field> OrderListModel::kKeysReadByHand = {
    {"order_status", &shapeFor<long long>}, {"deliver_type", &shapeFor<long long>}};

std::shared_ptr<OrderListModel> OrderListModel::initWithDictionary(const AnswerValue& dictionary) {
    auto order = readShared<OrderListModel>(dictionary);
    // The state and the delivery are kept only as the texts they stand for.
    if (auto status = dictionary["order_status"]; !status.isNull()) order->setOrderStatus(status.integer());
    // deliver_type is not in kFields, so it stays empty unless this key holds 0 or 1.
    if (auto deliver = dictionary["deliver_type"]; !deliver.isNull())
        order->setDeliverType(deliver.integer());
    return order;
}

std::optional<std::string> OrderListModel::statusDescription(long long status) {
    // The codes 3, 4 and 7 have no entry. A status of 3 gives nullopt, so setOrderStatus leaves
    // both order_status and its text unset.
    static const std::map<long long, std::string> kStates = {
        {1, "新订单"}, {2, "待发货"}, {5, "已发货"}, {6, "已取消"}, {8, "已完成"}, {9, "待支付"},
    };
    if (auto state = kStates.find(status); state != kStates.end()) return state->second;
    return std::nullopt;
}

// The state and its text are set together, from this key only.
void OrderListModel::setOrderStatus(long long status) {
    auto description = statusDescription(status);
    if (!description) return;
    // Only keys of the state table reach this line, and they run from 1 to 9, so the narrowing to
    // int keeps the value.
    order_status = static_cast<int>(status);
    order_status_description = *description;
}

void OrderListModel::setDeliverType(long long type) {
    // Any other code, such as 2, leaves deliver_type as it was, which is empty on a freshly read
    // record.
    switch (type) {
        case 1:
            deliver_type = "到店自提";
            break;
        case 0:
            deliver_type = "送货上门";
            break;
        default:
            break;
    }
}

std::string OrderListModel::addTimeText() const {
    // Only a non-empty run of ASCII digits counts as seconds. A text holding '-' or ':' is
    // returned unchanged, and so is a negative number or an empty text.
    bool seconds = !add_time.empty() &&
                   std::all_of(add_time.begin(), add_time.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Seconds beyond the range of whole numbers are held at its end, as the order page reads them.
    return seconds ? kit::formatDate(double(ServerValue::integer(add_time)), kAddTimeFormat) : add_time;
}

}  // namespace qb
