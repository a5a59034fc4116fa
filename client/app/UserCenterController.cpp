#include "client/app/UserCenterController.h"

KIT_REGISTER_CLASS(UserCenterController)
