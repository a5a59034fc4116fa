#pragma once

#include "client/app/TabRootPage.h"

namespace qb {

class ShopViewController : public TabRootPage {
public:
    ShopViewController() : TabRootPage("附近店铺") {}
};

}  // namespace qb
