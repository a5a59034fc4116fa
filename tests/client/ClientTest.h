#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/NetWork.h"
#include "client/core/User.h"
#include "client/core/WeakDictionary.h"
#include "client/location/QBLocationServie.h"
#include "kit/base/UserDefaults.h"
#include "kit/ui/Hud.h"
#include "kit/ui/Label.h"
#include "tests/support/AppHarness.h"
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
    void logIn() {
        auto session = app.server().login();
        kit::UserDefaults::standard().setObject("UserInfo", {{"token", session.token}, {"user_id", session.userId}});
        User::shareInstance().restore();
        NetWork::upLoadUrlHead();
    }
    // Lets chained requests and the steps they schedule run out: answers, a second, answers...
    void settle() {
        for (int i = 0; i < 3; ++i) {
            app.waitForRequests();
            app.advance(1);
        }
        app.waitForRequests();
    }

    // Pages' web views play scripted pages: the browser engine is the kit's to test.
    qbtest::ScriptedWebEngine::Installed webEngines;
    qbtest::AppHarness app;
};

}  // namespace qb
