#pragma once

#include "client/app/TabRootPage.h"

namespace qb {

class ShopViewController : public TabRootPage {
public:
    ShopViewController() : TabRootPage("附近店铺") {}

    // The pushed form (from the home page) rather than the tab's root.
    bool isTwopage() const { return isTwopage_; }
    void setIsTwopage(bool pushed) { isTwopage_ = pushed; }

private:
    bool isTwopage_ = false;
};

}  // namespace qb
