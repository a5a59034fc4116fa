#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/core/QBLocationServie.h"
#include "client/core/WeakDictionary.h"
#include "client/data/NetWork.h"
#include "client/data/User.h"
#include "kit/base/UserDefaults.h"
#include "kit/ui/Hud.h"
#include "kit/ui/Label.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/Window.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Screen.h"
#include "tests/support/ScriptedWebEngine.h"

namespace qb {

// The texts of the HUDs and toasts over `host`, oldest first.
inline std::vector<std::string> hudTexts(const kit::View& host) {
    std::vector<std::string> texts;
    for (auto& hud : kit::Hud::allHUDsForView(host)) {
        if (auto label = std::dynamic_pointer_cast<kit::Label>(hud->customView()))
            texts.push_back(label->text());
        else
            texts.push_back(hud->labelText());
    }
    return texts;
}

// A client test: the app harness, plus a session and registry as a new run has them.
class ClientTest : public ::testing::Test {
protected:
    ClientTest() {
        WeakDictionary::removeAllObjects();
        User::shareInstance().restore();
        NetWork::upLoadUrlHead();
        QBLocationServie::sharedLocationService().reset();
    }
    ~ClientTest() override { WeakDictionary::removeAllObjects(); }

    // A session opened on the demo server and restored as a launch restores it.
    qbtest::DemoServerFixture::Session logIn() {
        auto session = app.server().login();
        kit::UserDefaults::standard().setObject("UserInfo",
                                                {{"token", session.token}, {"user_id", session.userId}});
        User::shareInstance().restore();
        NetWork::upLoadUrlHead();
        return session;
    }
    // A finger pulls the content under `from` well past `header` and lets go, on the virtual
    // clock: the header refreshes, and ends `seconds` later, not a moment sooner or later.
    void pullToRefresh(kit::Window& window, kit::Point from, const kit::RefreshHeader& header,
                       double seconds) {
        constexpr int kSteps = 10;
        constexpr double kDistance = 250;
        window.sendTouch(kit::TouchPhase::Began, from);
        for (int i = 1; i <= kSteps; ++i) {
            app.advance(0.02);
            window.sendTouch(kit::TouchPhase::Moved, {from.x, from.y + kDistance * i / kSteps});
        }
        window.sendTouch(kit::TouchPhase::Ended, {from.x, from.y + kDistance});
        ASSERT_TRUE(header.isRefreshing()) << "pulled past the header and let go";
        ASSERT_TRUE(app.waitForRequests());
        app.advance(seconds - 0.1);
        EXPECT_TRUE(header.isRefreshing());
        app.advance(0.2);
        EXPECT_FALSE(header.isRefreshing());
    }
    // Lets chained requests and the steps they schedule run out: answers, a second, answers...
    void settle() {
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(app.waitForRequests());
            app.advance(1);
        }
        ASSERT_TRUE(app.waitForRequests());
    }

    // Pages' web views play scripted pages: the browser engine is the kit's to test.
    qbtest::ScriptedWebEngine::Installed webEngines;
    qbtest::AppHarness app;
};

}  // namespace qb
