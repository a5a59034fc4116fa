/*
 * Shared helpers for the home page tests. The address builders make saved-address records placed
 * relative to the location manager's default position. The fixture mounts a HomePageController as
 * the root of a navigation stack registered as the tab shell. It resets the location and map
 * singletons at both ends and starts the map service, so each test begins from the same services.
 * show() puts the stack in the window, and start() also settles so the page's load work runs. The
 * accessors read back what the page put on screen: the address prompts, the header title, the
 * toasts, and the ids of cities announced by ShopViewRefresh.
 */
#pragma once

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "client/catalog/HomePageController.h"
#include "client/data/CityModel.h"
#include "client/data/NotificationNames.h"
#include "client/location/AddressHeaderView.h"
#include "client/location/ChangeAddressView.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/UserDefaults.h"
#include "kit/services/LocationManager.h"
#include "kit/services/MapService.h"
#include "kit/ui/Hud.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "tests/client/ClientTest.h"

namespace qb {

inline constexpr kit::Coordinate kFix = kit::LocationManager::kDefaultPosition;

// A saved delivery address at `point`, its coordinates with every digit they have.
inline nlohmann::json addressAt(kit::Coordinate point, const std::string& district = "王府井百货大楼") {
    // %.17g keeps 17 significant digits, which is enough to carry any double through text and back
    // unchanged, so a test can put an address exactly on a computed point.
    char lat[40], lng[40];
    std::snprintf(lat, sizeof lat, "%.17g", point.latitude);
    std::snprintf(lng, sizeof lng, "%.17g", point.longitude);
    return {{"addressid", 7},
            {"username", "王小明"},
            {"cityname", "北京"},
            {"district", district},
            {"address", "王府井大街255号"},
            {"lat", lat},
            {"lng", lng}};
}

// A saved address `metres` due north of the fix.
inline nlohmann::json addressNorthOfFix(double metres, const std::string& district = "王府井百货大楼") {
    // Metres divided by the 6378137-metre radius give radians of latitude, and 180/π turns them
    // into degrees, so 100 m adds about 0.000898°. The longitude is left as it is, so the point
    // lies due north.
    return addressAt({kFix.latitude + metres / 6378137.0 * 180 / M_PI, kFix.longitude}, district);
}

// The home page as the root of a stack that stands in for the tab shell.
class HomePageChain : public ClientTest {
protected:
    HomePageChain() {
        kit::LocationManager::shared().reset();
        kit::MapService::shared().reset();
        EXPECT_TRUE(kit::MapService::shared().start("test-key"));
        WeakDictionary::addObject(shell, "TabBarController");
        kit::NotificationCenter::defaultCenter().addObserver<ShopViewRefresh>(
            observer,
            [this](const ShopViewRefresh& refresh) { refreshedCities.push_back(refresh.city->city_id); });
    }
    ~HomePageChain() override {
        kit::LocationManager::shared().reset();
        kit::MapService::shared().reset();
    }

    // The page loads, and its chain starts, when the shell is shown.
    void show() {
        window->setRootViewController(shell);
        window->makeKeyAndVisible();
    }
    void start() {
        show();
        settle();
    }
    std::size_t requestsTo(const std::string& path) { return app.server().requestsTo(path).size(); }
    std::vector<std::shared_ptr<ChangeAddressView>> prompts() const {
        std::vector<std::shared_ptr<ChangeAddressView>> found;
        for (auto& view : shell->view()->subviews())
            if (auto prompt = std::dynamic_pointer_cast<ChangeAddressView>(view)) found.push_back(prompt);
        return found;
    }
    std::string title() const {
        return home->addressHeadView()->bu()->titleForState(kit::ControlState::Normal);
    }
    // The texts of the toasts over the shell.
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (auto& hud : kit::Hud::allHUDsForView(*shell->view()))
            if (auto label = std::dynamic_pointer_cast<kit::Label>(hud->customView()))
                texts.push_back(label->text());
        return texts;
    }

    std::shared_ptr<kit::Window> window = std::make_shared<kit::Window>(kit::Rect(0, 0, 375, 667));
    std::shared_ptr<HomePageController> home = std::make_shared<HomePageController>();
    // Built from `home`, so `home` must stay declared above it, because members are initialised in
    // declaration order.
    std::shared_ptr<kit::NavigationController> shell = std::make_shared<kit::NavigationController>(home);
    std::shared_ptr<int> observer = std::make_shared<int>();
    std::vector<std::string> refreshedCities;
};

}  // namespace qb
