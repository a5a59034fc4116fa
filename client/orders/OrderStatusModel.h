#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "kit/base/Object.h"

namespace qb {

// One entry of an order's status log, its values kept as texts ("add_time" in seconds since 1970).
class OrderStatusModel : public kit::Object {
public:
    // Null values and keys without a field are skipped; a non-dictionary gives an empty entry.
    static std::shared_ptr<OrderStatusModel> initWithDictionary(const nlohmann::json& dictionary);

    std::string log_id, order_no, log_info, oper_type, log_desc, add_time;
};

}  // namespace qb
