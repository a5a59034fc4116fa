/*
 * Defines the field tables for the confirmation answer, its lines and the placed-order answer.
 * Each QB_FIELD entry names one member for the record reader to fill.
 */
#include "client/cart/OrderConfirmation.h"

namespace qb {

// Only count is listed, so a line's other keys are not read into it.
const RecordFields<OrderConfirmation::Line> OrderConfirmation::Line::kFields = {
    QB_FIELD(OrderConfirmation::Line, count)};

const RecordFields<OrderConfirmation> OrderConfirmation::kFields = {
    QB_FIELD(OrderConfirmation, book_hour),    QB_FIELD(OrderConfirmation, ticket_list),
    QB_FIELD(OrderConfirmation, tips),         QB_FIELD(OrderConfirmation, pay_status),
    QB_FIELD(OrderConfirmation, goods_amount), QB_FIELD(OrderConfirmation, post_fee),
    QB_FIELD(OrderConfirmation, discount),     QB_FIELD(OrderConfirmation, goods_list),
    QB_FIELD(OrderConfirmation, gift_goods)};

const RecordFields<PlacedOrder> PlacedOrder::kFields = {
    QB_FIELD(PlacedOrder, vshop_id), QB_FIELD(PlacedOrder, order_no), QB_FIELD(PlacedOrder, share)};

}  // namespace qb
