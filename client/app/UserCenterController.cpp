/*
 * Registers UserCenterController with KIT_REGISTER_CLASS; the page itself is header-only.
 */
#include "client/app/UserCenterController.h"

namespace qb {

KIT_REGISTER_CLASS(UserCenterController)

}  // namespace qb
