#include "client/app/ShoppingCartController.h"

KIT_REGISTER_CLASS(ShoppingCartController)
