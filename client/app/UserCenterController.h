/*
 * Declares UserCenterController, a TabRootPage built with a fixed title.
 */
#pragma once

#include "client/app/TabRootPage.h"

namespace qb {

class UserCenterController : public TabRootPage {
public:
    UserCenterController() : TabRootPage("我的") {}
};

}  // namespace qb
