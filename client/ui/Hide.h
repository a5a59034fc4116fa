#pragma once

#include "kit/ui/NavigationController.h"

namespace qb {

// Hides or shows the navigation bar at once.
void setHideNavigationBar(kit::NavigationController& navigation, bool hide);
bool hideNavigationBar(const kit::NavigationController& navigation);

}  // namespace qb
