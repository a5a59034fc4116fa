/*
 * Registers MyShopViewController through KIT_REGISTER_CLASS; the page itself is defined in its
 * header.
 */
#include "client/app/MyShopViewController.h"

namespace qb {

KIT_REGISTER_CLASS(MyShopViewController)

}  // namespace qb
