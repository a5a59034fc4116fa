#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/toolbox/StandInPage.h"
#include "kit/ui/Alert.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "tests/client/ClientTest.h"

namespace qb {

// A window whose root stack stands in for the tab shell (registered as "TabBarController", so toasts
// and loading HUDs go over it), and a customer logged in on the demo server.
class CartFixture : public ClientTest {
protected:
    CartFixture() {
        window = std::make_shared<kit::Window>(kit::Rect(0, 0, 375, 667));
        WeakDictionary::addObject(shell, "TabBarController");
        window->setRootViewController(shell);
        window->makeKeyAndVisible();
        session = app.server().login();
        kit::UserDefaults::standard().setObject("UserInfo",
                                                {{"token", session.token}, {"user_id", session.userId}});
        User::shareInstance().restore();
        NetWork::upLoadUrlHead();
    }
    ~CartFixture() override {
        for (auto& alert : kit::Alert::visibleAlerts()) alert->dismiss(0, false);
    }

    // Puts `times` of the goods into the customer's cart of the shop, on the server only.
    void addToCart(const std::string& shopId, const std::string& goodsId, int times = 1) {
        for (int i = 0; i < times; ++i)
            EXPECT_EQ(app.server()
                          .post("cart/add", {{"shop_id", shopId}, {"goods_id", goodsId}}, session.headers())
                          .code(),
                      0);
    }
    std::vector<std::string> toasts() const { return hudTexts(*shell->view()); }
    bool toastShown(const std::string& text) const {
        auto texts = toasts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    std::size_t requestsTo(const std::string& path) { return app.server().requestsTo(path).size(); }
    // The only alert on screen, or null.
    static std::shared_ptr<kit::Alert> alert() {
        auto alerts = kit::Alert::visibleAlerts();
        return alerts.size() == 1 ? alerts.front() : nullptr;
    }

    std::shared_ptr<kit::Window> window;
    std::shared_ptr<StandInPage> root = std::make_shared<StandInPage>("首页");
    std::shared_ptr<kit::NavigationController> shell = std::make_shared<kit::NavigationController>(root);
    qbtest::DemoServerFixture::Session session;
};

}  // namespace qb
