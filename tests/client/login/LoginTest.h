#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/app/VornTabBarController.h"
#include "client/core/LoginController.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "tests/client/ClientTest.h"

namespace qb {

namespace logintest {

// A tab page that counts how often it is about to appear.
class CountingPage : public kit::ViewController {
public:
    int appearances = 0;

protected:
    void viewWillAppear(bool) override { ++appearances; }
};

// The main window with the five-tab shell, registered as the app registers them, ready to present
// the login page the way the shell does.
class LoginTest : public ClientTest {
protected:
    static constexpr const char* kPhone = "13812345678";

    LoginTest();

    // Posts "LoginChaoShiNotification" and answers the login page the shell presented.
    std::shared_ptr<LoginController> presentLogin();
    bool isLoginShown() const { return shell->presentedViewController() != nullptr; }
    // The view of what the shell presents (the login page's stack): toasts go over it.
    kit::View& presentedView() const { return *shell->presentedViewController()->view(); }

    // A finger down and up on the middle of the view.
    void tap(kit::View& view);
    // Types one character at a time, as the keyboard does.
    void type(kit::TextField& field, const std::string& text);
    std::vector<std::string> hudTexts(const kit::View& view) const;

    std::shared_ptr<kit::Window> window = std::make_shared<kit::Window>();
    std::shared_ptr<VornTabBarController> shell = std::make_shared<VornTabBarController>();
    std::vector<std::shared_ptr<CountingPage>> roots;
    std::vector<std::shared_ptr<kit::NavigationController>> stacks;
};

}  // namespace logintest

}  // namespace qb
