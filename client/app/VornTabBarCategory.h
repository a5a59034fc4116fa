#pragma once

#include <memory>

#include "client/core/TabShell.h"
#include "kit/ui/ViewController.h"

namespace qb {

class VornTabBarController;
class VornTabBarItem;

// The shell a page sits in, as the app sees it. Hiding and showing the bar, which every page does,
// is in client/core/TabShell.h.

// The shell set on the page, else the one of its nearest parent that has one.
std::shared_ptr<VornTabBarController> vorn_tabBarController(const kit::ViewController& page);
void vorn_setTabBarController(kit::ViewController& page,
                              const std::shared_ptr<VornTabBarController>& controller);

// The bar item at the page's tab index; none when the page is in no shell.
std::shared_ptr<VornTabBarItem> vorn_tabBarItem(const kit::ViewController& page);
void vorn_setTabBarItem(const kit::ViewController& page, std::shared_ptr<VornTabBarItem> item);

}  // namespace qb
