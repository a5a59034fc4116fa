#pragma once

#include "client/app/TabRootPage.h"

class ShopViewController : public TabRootPage {
public:
    ShopViewController() : TabRootPage("附近店铺") {}
};
