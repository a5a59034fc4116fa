#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/data/AddressModel.h"
#include "client/location/AddressSelectDelegate.h"
#include "kit/base/UserDefaults.h"
#include "kit/services/LocationManager.h"
#include "kit/services/MapService.h"
#include "kit/ui/Alert.h"
#include "kit/ui/Hud.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "tests/client/ClientTest.h"

namespace qb {

// A delegate that records the addresses it is told.
struct AddressListener : AddressSelectDelegate {
    bool answersAddressCellDidSelectModel() const override { return true; }
    void addressCellDidSelectModel(const std::shared_ptr<AddressModel>& model) override {
        chosen.push_back(model);
    }
    std::vector<std::shared_ptr<AddressModel>> chosen;
};

// Address pages pushed on a navigation stack in the main window, a customer logged in at the demo
// server, and the map stand-ins on a fresh phone.
class AddressPageFixture : public ClientTest {
protected:
    AddressPageFixture() {
        kit::LocationManager::shared().reset();
        kit::MapService::shared().reset();
        EXPECT_TRUE(kit::MapService::shared().start("test-key"));
        window->setRootViewController(stack);
        window->makeKeyAndVisible();
        WeakDictionary::addObject(window, "window");
    }
    ~AddressPageFixture() override {
        for (auto& alert : kit::Alert::visibleAlerts()) alert->dismiss(0, false);
        kit::LocationManager::shared().reset();
        kit::MapService::shared().reset();
    }

    void logIn() {
        auto session = app.server().login();
        kit::UserDefaults::standard().setObject("UserInfo",
                                                {{"token", session.token}, {"user_id", session.userId}});
        User::shareInstance().restore();
        NetWork::upLoadUrlHead();
    }

    // Pushes the page without animation and lets its first requests finish.
    template <typename Page>
    std::shared_ptr<Page> open(std::shared_ptr<Page> page) {
        stack->pushViewController(page, false);
        settle();
        return page;
    }

    // Lets requests finish and the stand-ins and animations run.
    void settle() {
        ASSERT_TRUE(app.waitForRequests());
        app.advance(1);
        ASSERT_TRUE(app.waitForRequests());
        app.advance(1);
    }

    // The next answer of `path` carries `data` with code 0.
    void answer(const std::string& path, const nlohmann::json& data) {
        app.server().script(path, demo::ScriptedAnswer::withEnvelope(0, data));
    }

    // The texts of the message panels over the main window.
    std::vector<std::string> hudTexts() const {
        std::vector<std::string> texts;
        for (auto& hud : kit::Hud::allHUDsForView(*window)) {
            if (auto label = std::dynamic_pointer_cast<kit::Label>(hud->customView()))
                texts.push_back(label->text());
            else
                texts.push_back(hud->labelText());
        }
        return texts;
    }

    std::vector<std::string> alertMessages() const {
        std::vector<std::string> messages;
        for (auto& alert : kit::Alert::visibleAlerts()) messages.push_back(alert->message());
        return messages;
    }

    static nlohmann::json address(int id, const std::string& district, const std::string& detail,
                                  nlohmann::json lat = "39.92") {
        return {{"addressid", id},   {"username", "王小明"}, {"phone", "13800138000"},
                {"cityid", "133"},   {"cityname", "北京"},   {"district", district},
                {"address", detail}, {"lat", lat},           {"lng", "116.41"}};
    }

    std::shared_ptr<kit::Window> window = std::make_shared<kit::Window>();
    std::shared_ptr<kit::NavigationController> stack =
        std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
    std::shared_ptr<AddressListener> listener = std::make_shared<AddressListener>();
};

}  // namespace qb
