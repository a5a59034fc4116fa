/*
 * Turns one server order dictionary into a record. initWithDictionary passes every key and value
 * to setValue, which routes the goods list, the order state and the delivery type to their own
 * setters. Every other known key goes through a fixed table of member pointers into a text field.
 * The state table supplies both the accepted state numbers and their display text, so an unknown
 * state never reaches the record. addTimeText formats the stored time only when it is all digits.
 */
#include "client/core/OrderListModel.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "client/core/ServerValue.h"
#include "kit/base/Dates.h"

namespace qb {

namespace {

// Built once on the first call, this maps each server key to the text member it fills, so setValue
// needs no branch per field; setValue drops any key missing from the table.
const std::map<std::string, std::string OrderListModel::*>& textFields() {
    static const std::map<std::string, std::string OrderListModel::*> kFields = {
        {"mobile", &OrderListModel::mobile},
        {"province", &OrderListModel::province},
        {"order_id", &OrderListModel::order_id},
        {"user_id", &OrderListModel::user_id},
        {"user_name", &OrderListModel::user_name},
        {"address", &OrderListModel::address},
        {"city", &OrderListModel::city},
        {"total_quantity", &OrderListModel::total_quantity},
        {"district", &OrderListModel::district},
        {"order_no", &OrderListModel::order_no},
        {"total_paid", &OrderListModel::total_paid},
        {"add_time", &OrderListModel::add_time},
        {"shop_id", &OrderListModel::shop_id},
        {"goods_amount", &OrderListModel::goods_amount},
        {"shop_name", &OrderListModel::shop_name},
        {"book_time", &OrderListModel::book_time},
        {"total_amount", &OrderListModel::total_amount},
        {"post_fee", &OrderListModel::post_fee},
        {"discount", &OrderListModel::discount},
        {"user_messge", &OrderListModel::user_messge},
        {"shop_phone", &OrderListModel::shop_phone},
        {"score", &OrderListModel::score},
        {"goods_num", &OrderListModel::goods_num},
        {"gift_num", &OrderListModel::gift_num},
        {"pay_status", &OrderListModel::pay_status},
        {"pay_type", &OrderListModel::pay_type},
        {"pay_time", &OrderListModel::pay_time},
        {"act_ticket", &OrderListModel::act_ticket},
        {"act_tips", &OrderListModel::act_tips},
    };
    return kFields;
}

}  // namespace

std::shared_ptr<OrderListModel> OrderListModel::initWithDictionary(const nlohmann::json& dictionary) {
    auto order = std::make_shared<OrderListModel>();
    // Anything but an object, such as an array or a number, leaves the new record with its default
    // fields.
    if (dictionary.is_object())
        for (const auto& [key, value] : dictionary.items()) order->setValue(value, key);
    return order;
}

std::optional<std::string> OrderListModel::statusDescription(long long status) {
    static const std::map<long long, std::string> kStates = {
        {1, "新订单"}, {2, "待发货"}, {5, "已发货"}, {6, "已取消"}, {8, "已完成"}, {9, "待支付"},
    };
    // For example 5 finds its text while 3 or 7 return none, which setOrderStatus takes as a
    // reason to change nothing.
    if (auto state = kStates.find(status); state != kStates.end()) return state->second;
    return std::nullopt;
}

void OrderListModel::setValue(const nlohmann::json& value, const std::string& key) {
    if (value.is_null()) return;
    // The list is emptied first, so a repeated key replaces the goods instead of adding to them,
    // and a non-array value leaves the list empty.
    if (key == "goods_list") {
        goods_list.clear();
        if (value.is_array())
            for (const auto& line : value) goods_list.push_back(OrderGoodsModel::initWithDictionary(line));
    } else if (key == "order_status") {
        setOrderStatus(value);
    } else if (key == "deliver_type") {
        setDeliverType(value);
    } else if (auto field = textFields().find(key); field != textFields().end()) {
        this->*(field->second) = ServerValue::text(value);
    }
}

// The state and its text are set together, from this key only.
void OrderListModel::setOrderStatus(const nlohmann::json& value) {
    long long status = ServerValue::integer(value);
    auto description = statusDescription(status);
    if (!description) return;
    order_status = static_cast<int>(status);
    order_status_description = *description;
}

void OrderListModel::setDeliverType(const nlohmann::json& value) {
    // Only 1 and 0 change the field; any other number leaves the previous text in place.
    switch (ServerValue::integer(value)) {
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
    // Only a non-empty all-digit text counts as seconds: "1500000000" is formatted, while an
    // already formatted text containing dashes or spaces, or an empty one, is returned unchanged.
    bool seconds = !add_time.empty() &&
                   std::all_of(add_time.begin(), add_time.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Seconds beyond the range of whole numbers are held at its end, as the order page reads them.
    return seconds ? kit::formatDate(double(ServerValue::integer(add_time)), kAddTimeFormat) : add_time;
}

}  // namespace qb
