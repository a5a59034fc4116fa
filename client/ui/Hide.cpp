/*
 * Shows, hides and reports a navigation controller's bar; changes are made without animation.
 */
#include "client/ui/Hide.h"

namespace qb {

void setHideNavigationBar(kit::NavigationController& navigation, bool hide) {
    navigation.setNavigationBarHidden(hide, false);
}

bool hideNavigationBar(const kit::NavigationController& navigation) {
    return navigation.isNavigationBarHidden();
}

}  // namespace qb
