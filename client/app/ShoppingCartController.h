#pragma once

#include "client/app/TabRootPage.h"

namespace qb {

class ShoppingCartController : public TabRootPage {
public:
    ShoppingCartController() : TabRootPage("购物车") {}
};

}  // namespace qb
