#include "client/core/ToHomePage.h"

#include "client/core/TabShell.h"
#include "client/data/NotificationNames.h"
#include "kit/base/NotificationCenter.h"
#include "kit/ui/NavigationController.h"

namespace qb {

// The broadcast comes first: the shell selects the home tab and every open page, this one too,
// returns to its root at once, so the animated pop after it finds little or nothing left to do.
void toHomePage(kit::ViewController& page) {
    kit::NotificationCenter::defaultCenter().post(HomePageAsked{});
    showTabBarAnimated(page, true);
    if (auto* stack = page.navigationController()) stack->popToRootViewController(true);
}

}  // namespace qb
