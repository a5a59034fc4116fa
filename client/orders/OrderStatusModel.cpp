/*
 * Binds the six status-log keys to fields of the same names and builds a shared entry from an
 * answer value through the generic record reader.
 */
#include "client/orders/OrderStatusModel.h"

namespace qb {

const RecordFields<OrderStatusModel> OrderStatusModel::kFields = {
    QB_FIELD(OrderStatusModel, log_id),   QB_FIELD(OrderStatusModel, order_no),
    QB_FIELD(OrderStatusModel, log_info), QB_FIELD(OrderStatusModel, oper_type),
    QB_FIELD(OrderStatusModel, log_desc), QB_FIELD(OrderStatusModel, add_time),
};

std::shared_ptr<OrderStatusModel> OrderStatusModel::initWithDictionary(const AnswerValue& dictionary) {
    return readShared<OrderStatusModel>(dictionary);
}

}  // namespace qb
