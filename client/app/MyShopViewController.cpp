#include "client/app/MyShopViewController.h"

KIT_REGISTER_CLASS(MyShopViewController)
