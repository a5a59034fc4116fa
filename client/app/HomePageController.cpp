/*
 * Registers HomePageController through KIT_REGISTER_CLASS; the page itself is defined in its
 * header.
 */
#include "client/app/HomePageController.h"

namespace qb {

KIT_REGISTER_CLASS(HomePageController)

}  // namespace qb
