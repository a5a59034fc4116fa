/*
 * The home tab's root: a TabRootPage titled "首页", with nothing added of its own.
 */
#pragma once

#include "client/app/TabRootPage.h"

namespace qb {

class HomePageController : public TabRootPage {
public:
    HomePageController() : TabRootPage("首页") {}
};

}  // namespace qb
