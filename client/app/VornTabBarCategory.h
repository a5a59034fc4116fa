#pragma once

#include <memory>

#include "kit/ui/ViewController.h"

namespace qb {

class VornTabBarController;
class VornTabBarItem;

// What every page can do with the tab shell it sits in. A page outside any shell (the login page,
// presented in a stack of its own) changes nothing.

// Slides the bar out of view (0.24 s when animated).
void hideTabBarAnimated(kit::ViewController& page, bool animated);
// Slides the bar back into view.
void showTabBarAnimated(kit::ViewController& page, bool animated);

// The shell set on the page, else the one of its nearest parent that has one.
std::shared_ptr<VornTabBarController> vorn_tabBarController(const kit::ViewController& page);
void vorn_setTabBarController(kit::ViewController& page,
                              const std::shared_ptr<VornTabBarController>& controller);

// The bar item at the page's tab index; none when the page is in no shell.
std::shared_ptr<VornTabBarItem> vorn_tabBarItem(const kit::ViewController& page);
void vorn_setTabBarItem(const kit::ViewController& page, std::shared_ptr<VornTabBarItem> item);

}  // namespace qb
