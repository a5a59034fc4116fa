#pragma once

#include <string>

#include "client/catalog/Goods.h"

namespace qb {

// The address of a goods item's web page on the chain's site: site::kGoodsDetail with the item's shop and
// goods ids, the session's city and province and its assertion (token and user id, "0" logged out).
// Every value is percent-escaped, so none can add or change a query field.
std::string goodsDetailAddress(const Goods& item);

}  // namespace qb
