/*
 * Lists the three CartCount fields that the record reader fills from a cart answer.
 */
#include "client/catalog/CartCount.h"

namespace qb {

const RecordFields<CartCount> CartCount::kFields{QB_FIELD(CartCount, num), QB_FIELD(CartCount, price),
                                                 QB_FIELD(CartCount, cart_id)};

}  // namespace qb
