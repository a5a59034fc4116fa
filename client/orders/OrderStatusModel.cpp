#include "client/orders/OrderStatusModel.h"

#include "client/core/RecordFields.h"

namespace qb {

std::shared_ptr<OrderStatusModel> OrderStatusModel::initWithDictionary(const nlohmann::json& dictionary) {
    auto entry = std::make_shared<OrderStatusModel>();
    fillTextFields<OrderStatusModel>(*entry, dictionary,
                                     {{"log_id", &OrderStatusModel::log_id},
                                      {"order_no", &OrderStatusModel::order_no},
                                      {"log_info", &OrderStatusModel::log_info},
                                      {"oper_type", &OrderStatusModel::oper_type},
                                      {"log_desc", &OrderStatusModel::log_desc},
                                      {"add_time", &OrderStatusModel::add_time}});
    return entry;
}

}  // namespace qb
