#include "client/app/TabRootPage.h"

void TabRootPage::createView() {
    setTitle(tabTitle_);
    hiddenBackItem();
}
