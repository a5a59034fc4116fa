#pragma once

#include "client/app/TabRootPage.h"

class MyShopViewController : public TabRootPage {
public:
    MyShopViewController() : TabRootPage("我的店铺") {}
};
