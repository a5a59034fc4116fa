#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/app/VornTabBarController.h"
#include "client/toolbox/StandInPage.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "tests/client/ClientTest.h"
#include "tests/support/ScriptedWebEngine.h"

namespace qb {

// The tab shell in the main window, each tab a stack over a plain root page, with web views on the
// scripted engine. Pages under test are pushed on the first tab, hiding the tab bar.
class WebPageFixture : public ClientTest {
protected:
    WebPageFixture() {
        std::vector<std::shared_ptr<kit::ViewController>> stacks;
        for (int i = 0; i < 5; ++i)
            stacks.push_back(std::make_shared<kit::NavigationController>(
                i == 0 ? root : std::make_shared<StandInPage>("页面")));
        shell->setViewControllers(stacks);
        window->setRootViewController(shell);
        window->makeKeyAndVisible();
        WeakDictionary::addObject(window, "window");
        WeakDictionary::addObject(shell, "TabBarController");
        app.advance(1);
    }

    void push(const std::shared_ptr<kit::ViewController>& page) {
        root->pushViewController(page, true);
        app.advance(1);
    }
    kit::NavigationController& stack() const { return *root->navigationController(); }
    std::shared_ptr<kit::ViewController> top() const { return stack().topViewController(); }
    // The engine behind a page's web view (made by its first load).
    static qbtest::ScriptedWebEngine& engine(const kit::WebView& view) {
        auto* engine = qbtest::ScriptedWebEngine::of(view);
        EXPECT_NE(engine, nullptr);
        return *engine;
    }
    // Lets the page's requests answer, without letting toasts fade.
    void answer() {
        ASSERT_TRUE(app.waitForRequests());
        app.advance(0.1);
        ASSERT_TRUE(app.waitForRequests());
    }
    std::vector<std::string> toasts() const { return hudTexts(*shell->view()); }

    std::shared_ptr<kit::Window> window = std::make_shared<kit::Window>();
    std::shared_ptr<VornTabBarController> shell = std::make_shared<VornTabBarController>();
    std::shared_ptr<StandInPage> root = std::make_shared<StandInPage>("首页");
};

}  // namespace qb
