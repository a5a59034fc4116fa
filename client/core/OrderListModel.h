#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "client/core/OrderGoodsModel.h"
#include "kit/base/Object.h"

namespace qb {

// One order as api::kOrderList (a row) and api::kOrderDetail send it. Text fields hold a text as sent
// and a number as its decimal text; a missing or null key leaves its field empty.
class OrderListModel : public kit::Object {
public:
    using GoodsList = std::vector<std::shared_ptr<OrderGoodsModel>>;

    // Any value: a non-dictionary gives a record with every field unset.
    static std::shared_ptr<OrderListModel> initWithDictionary(const nlohmann::json& dictionary);

    // The one way server values enter the record, later keyed updates ("score") included. Nulls leave
    // the field as it was; "order_status" outside the state table sets neither it nor its text;
    // "deliver_type" keeps its display text; keys that name no field are ignored.
    void setValue(const nlohmann::json& value, const std::string& key);

    // The display text of an order state, or none for a value that is no state.
    static std::optional<std::string> statusDescription(long long status);
    // How the order's time reads on its pages.
    static constexpr const char* kAddTimeFormat = "yyyy-MM-dd HH:mm:ss";
    // When the order was placed, for a reader: the server's seconds since 1970 as
    // "yyyy-MM-dd HH:mm:ss" in the device's zone; a text already formatted (the detail page
    // rewrites it) as it is.
    std::string addTimeText() const;

    std::string mobile, province, order_id, user_id, user_name, address, city, total_quantity, district,
        order_no, total_paid;
    std::optional<int> order_status;
    std::string order_status_description, add_time, shop_id, goods_amount, shop_name, book_time, total_amount,
        post_fee, discount, user_messge, deliver_type;
    GoodsList goods_list;
    std::string shop_phone, score, goods_num, gift_num, pay_status, pay_type, pay_time, act_ticket, act_tips;

private:
    void setOrderStatus(const nlohmann::json& value);
    void setDeliverType(const nlohmann::json& value);
};

}  // namespace qb
