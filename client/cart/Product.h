#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/data/AnswerValue.h"
#include "client/data/RecordReader.h"
#include "kit/base/Object.h"

namespace qb {

// A payable order as api::kOrderRepay sends it. A field the answer did not carry stays absent (and is
// left out of the wallet's order string); a JSON null becomes the empty text.
class Product : public kit::Object {
public:
    static const RecordFields<Product> kFields;

    // Any value: a non-dictionary gives a product with every field absent. Keys that name no field
    // are skipped.
    static std::shared_ptr<Product> initWithDictionary(const AnswerValue& dictionary);

    std::optional<std::string> order_no;      // the wallet's merchant trade number
    std::optional<std::string> order_title;   // the payment's subject
    std::optional<std::string> total_amount;  // the total fee, as the server wrote it
    std::optional<std::string> order_desc;    // the payment's body
    std::optional<std::string> is_available;  // kept; the payment does not read it
};

}  // namespace qb
