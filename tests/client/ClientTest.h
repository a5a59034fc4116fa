#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/NetWork.h"
#include "client/core/User.h"
#include "client/core/WeakDictionary.h"
#include "client/location/QBLocationServie.h"
#include "kit/ui/Hud.h"
#include "kit/ui/Label.h"
#include "tests/support/AppHarness.h"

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

    qbtest::AppHarness app;
};

}  // namespace qb
