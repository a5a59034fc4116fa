#include "client/cart/Product.h"

namespace qb {

const RecordFields<Product> Product::kFields = {
    {QB_FIELD(Product, order_no), QB_FIELD(Product, order_title), QB_FIELD(Product, total_amount),
     QB_FIELD(Product, order_desc), QB_FIELD(Product, is_available)},
    NullValue::EmptyText};

std::shared_ptr<Product> Product::initWithDictionary(const AnswerValue& dictionary) {
    return readShared<Product>(dictionary);
}

}  // namespace qb
