#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/AnswerValue.h"
#include "client/data/CheckedInteger.h"
#include "client/data/OrderGoodsModel.h"
#include "client/data/RecordReader.h"
#include "client/data/ValueShape.h"
#include "kit/base/Object.h"

namespace qb {

// One order as api::kOrderList (a row) and api::kOrderDetail send it. Text fields hold a text as sent
// and a number as its decimal text, the counts and the coupon id are read as numbers; a missing or
// null key leaves its field empty.
class OrderListModel : public kit::Object {
public:
    using GoodsList = std::vector<std::shared_ptr<OrderGoodsModel>>;

    static const RecordFields<OrderListModel> kFields;
    // The keys initWithDictionary reads itself, beside its table.
    static const std::vector<ValueShape::Field> kKeysReadByHand;

    // Any value: a non-dictionary gives a record with every field unset. Nulls leave the field
    // unset; "order_status" outside the state table sets neither it nor its text; "deliver_type"
    // keeps its display text; keys that name no field are ignored.
    static std::shared_ptr<OrderListModel> initWithDictionary(const AnswerValue& dictionary);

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
    // The score as the rating page shows it (the customer's choice once rated).
    std::string shop_phone, score;
    // Counts that the order row sums.
    CheckedInteger goods_num, gift_num;
    std::string pay_status, pay_type, pay_time;
    // The activity coupon the order used, 0 for none.
    long long act_ticket = 0;
    std::string act_tips;

private:
    void setOrderStatus(long long status);
    void setDeliverType(long long type);
};

}  // namespace qb
