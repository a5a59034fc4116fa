#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/AnswerShapes.h"
#include "client/data/CheckedInteger.h"
#include "client/data/CouponModel.h"
#include "client/data/RecordReader.h"

namespace qb {

// The server's pricing of an order about to be placed (api::kOrderConfirm): the delivery slots, the
// coupons it may use, the amounts, the gift tip and whether the wallet is offered.
struct OrderConfirmation {
    // A line of the priced order; only its count is shown (the pieces in the order).
    struct Line {
        CheckedInteger count;
        static const RecordFields<Line> kFields;
    };

    std::vector<std::string> book_hour;
    std::optional<std::vector<std::shared_ptr<CouponModel>>> ticket_list;
    ShownText tips;
    long long pay_status = 0;
    Cents goods_amount, post_fee, discount;
    std::vector<Line> goods_list, gift_goods;

    static const RecordFields<OrderConfirmation> kFields;
};

// The answer of a placed order (api::kOrderAdd): its number, the shop to offer as a favourite (0:
// none) and the share offer, kept as sent for the share page.
// Its implicit moves are noexcept: the check below follows nlohmann::json's noexcept move into
// the invariant assertions it makes, which do not throw.
// NOLINTNEXTLINE(bugprone-exception-escape): see above
struct PlacedOrder {
    Shown<long long> vshop_id;
    std::string order_no;
    nlohmann::json share;

    static const RecordFields<PlacedOrder> kFields;
};

}  // namespace qb
