/*
 * Registers ShopViewController with KIT_REGISTER_CLASS; the page itself lives in its header.
 */
#include "client/app/ShopViewController.h"

namespace qb {

KIT_REGISTER_CLASS(ShopViewController)

}  // namespace qb
