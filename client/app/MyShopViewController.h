/*
 * The shop tab's root: a TabRootPage titled "我的店铺", with nothing added of its own.
 */
#pragma once

#include "client/app/TabRootPage.h"

namespace qb {

class MyShopViewController : public TabRootPage {
public:
    MyShopViewController() : TabRootPage("我的店铺") {}
};

}  // namespace qb
