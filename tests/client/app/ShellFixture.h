#pragma once

#include <memory>
#include <string>

#include "client/app/AppDelegate.h"
#include "client/app/VornTabBarController.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/UserDefaults.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"
#include "tests/client/ClientTest.h"

namespace qb {

// A launched app: the delegate, its tab shell, and helpers to touch and count broadcasts.
class ShellFixture : public ClientTest {
protected:
    ~ShellFixture() override { kit::Application::shared().reset(); }

    void launch(bool guideSeen = true) {
        if (guideSeen) kit::UserDefaults::standard().setObject("IsShowGuidePage", true);
        delegate = std::make_shared<AppDelegate>();
        kit::Application::shared().setDelegate(delegate);
        kit::Application::shared().launch();
        shell = delegate->window()->rootViewControllerAs<VornTabBarController>();
        delegate->window()->layoutIfNeeded();
    }

    // The home tab locates the customer and loads its lists at launch; their loading HUDs cover
    // the shell until the answers are in, and leave the shell to be laid out again.
    void settleHomeTab() {
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(app.waitForRequests());
            app.advance(0.5);
        }
        ASSERT_TRUE(app.waitForRequests());
        delegate->window()->layoutIfNeeded();
    }

    // A session the demo server knows, or none.
    void logIn(bool in) {
        if (in) {
            ClientTest::logIn();
            return;
        }
        kit::UserDefaults::standard().setObject("UserInfo", nlohmann::json(""));
        User::shareInstance().restore();
    }

    // A finger down and up on the view's middle.
    static void tap(const kit::View& view) {
        kit::Point middle = view.convertPoint({view.bounds().midX(), view.bounds().midY()}, nullptr);
        kit::Application::shared().sendTouch(kit::TouchPhase::Began, middle);
        kit::Application::shared().sendTouch(kit::TouchPhase::Ended, middle);
    }

    std::shared_ptr<VornTabBarItem> item(std::size_t index) const {
        return shell->tabBar()->items().at(index);
    }
    kit::NavigationController& stack(std::size_t index) const {
        return dynamic_cast<kit::NavigationController&>(*shell->viewControllers().at(index));
    }

    // Counts posts of `Event` while the returned token lives.
    template <typename Event>
    std::shared_ptr<int> count() {
        auto counter = std::make_shared<int>(0);
        std::weak_ptr<int> weak = counter;
        kit::NotificationCenter::defaultCenter().addObserver<Event>(counter, [weak](const Event&) {
            if (auto c = weak.lock()) ++*c;
        });
        return counter;
    }

    std::shared_ptr<AppDelegate> delegate;
    std::shared_ptr<VornTabBarController> shell;
};

}  // namespace qb
