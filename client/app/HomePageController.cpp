#include "client/app/HomePageController.h"

KIT_REGISTER_CLASS(HomePageController)
