#include "client/ui/Hide.h"

void setHideNavigationBar(kit::NavigationController& navigation, bool hide) {
    navigation.setNavigationBarHidden(hide, false);
}

bool hideNavigationBar(const kit::NavigationController& navigation) {
    return navigation.isNavigationBarHidden();
}
