/*
 * Builds the fixture the login tests share: a key window whose root is the tab shell, with five
 * counting root pages, each in its own navigation stack. Its helpers present the login page the
 * way a LoginNeeded notification does and act on it.
 */
#include "tests/client/login/LoginTest.h"

#include "client/core/WeakDictionary.h"
#include "client/data/NotificationNames.h"
#include "kit/base/NotificationCenter.h"
#include "kit/ui/Hud.h"
#include "kit/ui/Label.h"

namespace qb {

namespace logintest {

LoginTest::LoginTest() {
    std::vector<std::shared_ptr<kit::ViewController>> pages;
    // Five tabs, each a navigation stack over a CountingPage, so tests can push pages and count
    // root appearances per tab.
    for (int i = 0; i < 5; ++i) {
        roots.push_back(std::make_shared<CountingPage>());
        stacks.push_back(std::make_shared<kit::NavigationController>(roots.back()));
        pages.push_back(stacks.back());
    }
    shell->setViewControllers(pages);
    window->setRootViewController(shell);
    window->makeKeyAndVisible();
    WeakDictionary::addObject(window, "window");
    WeakDictionary::addObject(shell, "TabBarController");
    app.advance(1);
}

std::shared_ptr<LoginController> LoginTest::presentLogin() {
    kit::NotificationCenter::defaultCenter().post(LoginNeeded{});
    app.advance(1);
    // Null when nothing is presented, when the presented controller is not a navigation stack, or
    // when the stack's top is not a LoginController.
    auto* stack = dynamic_cast<kit::NavigationController*>(shell->presentedViewController());
    if (!stack) return nullptr;
    return std::dynamic_pointer_cast<LoginController>(stack->topViewController());
}

void LoginTest::tap(kit::View& view) {
    EXPECT_TRUE(qbtest::tap(view));
    // Half a second after each tap lets the resulting animations, toasts and requests start.
    app.advance(0.5);
}

void LoginTest::type(kit::TextField& field, const std::string& text) {
    // One character per insertion, so the field's limits judge each character as keyboard input
    // would.
    for (char c : text) field.insertText(std::string(1, c));
}

std::vector<std::string> LoginTest::hudTexts(const kit::View& view) const {
    return qb::hudTexts(view);
}

}  // namespace logintest

}  // namespace qb
