#include "client/app/ShoppingCartController.h"

namespace qb {

KIT_REGISTER_CLASS(ShoppingCartController)

}  // namespace qb
