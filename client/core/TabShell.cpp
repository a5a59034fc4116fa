/*
 * Reaches the tab shell in two ways: from the main window registered under kWindowName, or from a
 * page's tab bar controller. Bar visibility changes are forwarded to it.
 */
#include "client/core/TabShell.h"

#include "client/core/RegistryNames.h"
#include "client/core/WeakDictionary.h"
#include "kit/ui/Window.h"

namespace qb {

namespace {

std::shared_ptr<TabShell> shellOf(const kit::ViewController& page) {
    // Null when the page has no tab bar controller or when it is not a TabShell, so the show and
    // hide calls then do nothing.
    return std::dynamic_pointer_cast<TabShell>(page.tabBarController());
}

}  // namespace

std::shared_ptr<TabShell> mainTabShell() {
    auto window = WeakDictionary::objectForKey<kit::Window>(kWindowName);
    return window ? window->rootViewControllerAs<TabShell>() : nullptr;
}

void hideTabBarAnimated(kit::ViewController& page, bool animated) {
    if (auto shell = shellOf(page)) shell->setTabBarHidden(true, animated);
}

void showTabBarAnimated(kit::ViewController& page, bool animated) {
    if (auto shell = shellOf(page)) shell->setTabBarHidden(false, animated);
}

}  // namespace qb
