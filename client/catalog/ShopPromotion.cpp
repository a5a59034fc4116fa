/*
 * Lists the promotion's two fields, txt and img, for the record reader.
 */
#include "client/catalog/ShopPromotion.h"

namespace qb {

const RecordFields<ShopPromotion> ShopPromotion::kFields{QB_FIELD(ShopPromotion, txt),
                                                         QB_FIELD(ShopPromotion, img)};

}  // namespace qb
