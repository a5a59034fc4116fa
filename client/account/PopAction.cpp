/*
 * Keeps, for each chat page, whether the tab bar should be hidden when the page is left, in a
 * table keyed weakly by the page. On the back action it applies that choice and then pops the
 * page.
 */
#include "client/account/PopAction.h"

#include "client/app/VornTabBarCategory.h"
#include "client/core/WeakKeyTable.h"
#include "kit/ui/NavigationController.h"

namespace qb {

namespace {

WeakKeyTable<bool>& hiddenWhenPop() {
    static WeakKeyTable<bool> kept;
    return kept;
}

}  // namespace

void tabBarIsHiddenWhenPop(kit::ChatViewController& page, bool hidden) {
    hiddenWhenPop().set(page.shared_from_this(), hidden);
}

void popChatViewController(kit::ChatViewController& page) {
    // shared_from_this needs the page to be owned by a shared_ptr when either function is called.
    if (const bool* hidden = hiddenWhenPop().find(page.shared_from_this())) {
        if (*hidden)
            hideTabBarAnimated(page, false);
        else
            showTabBarAnimated(page, true);
    }
    if (auto* stack = page.navigationController()) stack->popViewController(true);
}

}  // namespace qb
