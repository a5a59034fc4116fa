#pragma once

#include "client/app/TabRootPage.h"

class ShoppingCartController : public TabRootPage {
public:
    ShoppingCartController() : TabRootPage("购物车") {}
};
