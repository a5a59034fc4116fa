#include "client/app/ShopViewController.h"

KIT_REGISTER_CLASS(ShopViewController)
