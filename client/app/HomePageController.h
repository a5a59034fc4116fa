#pragma once

#include "client/app/TabRootPage.h"

class HomePageController : public TabRootPage {
public:
    HomePageController() : TabRootPage("首页") {}
};
