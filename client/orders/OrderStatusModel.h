#pragma once

#include <memory>
#include <string>

#include "client/data/AnswerValue.h"
#include "client/data/RecordReader.h"
#include "kit/base/Object.h"

namespace qb {

// One entry of an order's status log, its values kept as texts but "add_time", the seconds since 1970.
class OrderStatusModel : public kit::Object {
public:
    static const RecordFields<OrderStatusModel> kFields;

    // Null values and keys without a field are skipped; a non-dictionary gives an empty entry.
    static std::shared_ptr<OrderStatusModel> initWithDictionary(const AnswerValue& dictionary);

    std::string log_id, order_no, log_info, oper_type, log_desc;
    long long add_time = 0;
};

}  // namespace qb
