/*
 * Gives a tab's placeholder first page its title and hides its back button.
 */
#include "client/app/TabRootPage.h"

namespace qb {

void TabRootPage::createView() {
    setTitle(tabTitle_);
    hiddenBackItem();
}

}  // namespace qb
