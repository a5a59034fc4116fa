#pragma once

#include <memory>

#include "client/toolbox/StandInPage.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "tests/client/ClientTest.h"

namespace qb {

// A logged-in customer and a phone-sized window whose root is a navigation stack standing in for
// the user centre's tab: pages are pushed on it as the tab pushes them.
class StackPageFixture : public ClientTest {
protected:
    StackPageFixture() {
        window->setRootViewController(stack);
        window->makeKeyAndVisible();
        WeakDictionary::addObject(window, "window");
        WeakDictionary::addObject(stack, "TabBarController");
        logIn();
    }

    void push(const std::shared_ptr<kit::ViewController>& page) {
        stack->pushViewController(page, false);
        window->layoutIfNeeded();
    }

    std::shared_ptr<kit::Window> window = std::make_shared<kit::Window>(kit::Rect(0, 0, 375, 667));
    std::shared_ptr<kit::NavigationController> stack =
        std::make_shared<kit::NavigationController>(std::make_shared<StandInPage>("我的"));
};

}  // namespace qb
