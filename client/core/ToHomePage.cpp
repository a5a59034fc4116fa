#include "client/core/ToHomePage.h"

#include "client/app/VornTabBarCategory.h"
#include "kit/base/NotificationCenter.h"
#include "kit/ui/NavigationController.h"

namespace qb {

void toHomePage(kit::ViewController& page) {
    kit::NotificationCenter::defaultCenter().post("ToHomePageCon");
    showTabBarAnimated(page, true);
    if (auto* stack = page.navigationController()) stack->popToRootViewController(true);
}

}  // namespace qb
