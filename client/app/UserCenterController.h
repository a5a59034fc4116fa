#pragma once

#include "client/app/TabRootPage.h"

class UserCenterController : public TabRootPage {
public:
    UserCenterController() : TabRootPage("我的") {}
};
