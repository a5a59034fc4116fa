#include "client/core/ToHomePage.h"

#include "client/app/VornTabBarCategory.h"
#include "kit/base/NotificationCenter.h"
#include "kit/ui/NavigationController.h"

namespace qb {

// The stack is popped at once, before the broadcast: the pages' answers to it pop their stacks
// without animation, which must not meet a pop still in flight on the same stack.
void toHomePage(kit::ViewController& page) {
    showTabBarAnimated(page, true);
    if (auto* stack = page.navigationController()) stack->popToRootViewController(false);
    kit::NotificationCenter::defaultCenter().post("ToHomePageCon");
}

}  // namespace qb
