#pragma once

#include <cstddef>
#include <memory>

#include "kit/ui/ViewController.h"

namespace qb {

// What the pages ask of the tab shell they sit in. The shell itself (the app's tab bar controller)
// sits above every area of the app; pages reach it only through this interface.
class TabShell {
public:
    virtual ~TabShell() = default;

    virtual bool isTabBarHidden() const = 0;
    virtual void setTabBarHidden(bool hidden, bool animated) = 0;
    virtual void setSelectedIndex(std::size_t index) = 0;
    virtual std::shared_ptr<kit::ViewController> selectedViewController() const = 0;
};

// The shell at the root of the main window (registered as kWindowName); none without one.
std::shared_ptr<TabShell> mainTabShell();

// What every page can do with the tab shell it sits in. A page outside any shell (the login page,
// presented in a stack of its own) changes nothing.

// Slides the bar out of view (0.24 s when animated).
void hideTabBarAnimated(kit::ViewController& page, bool animated);
// Slides the bar back into view.
void showTabBarAnimated(kit::ViewController& page, bool animated);

}  // namespace qb
