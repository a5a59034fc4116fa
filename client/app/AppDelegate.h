#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "client/app/VornTabBarController.h"
#include "client/app/VornTabBarItem.h"
#include "kit/base/Object.h"
#include "kit/gfx/AttributedString.h"
#include "kit/ui/ApplicationDelegate.h"
#include "kit/ui/Window.h"

namespace qb {

// Where the app begins: sets the gateway's headers, push, the outside services, the main window
// with the five-tab shell, the first-run guide or the splash picture, returning URLs and the
// lifecycle. Start-up and windows are in AppDelegateMy.cpp, push set-up in AppDelegatePush.cpp.
class AppDelegate : public kit::Object, public kit::ApplicationDelegate {
public:
    static constexpr double kSplashStill = 2.0;
    static constexpr double kSplashFade = 1.0;
    static constexpr double kAliasRetryDelay = 2.0;

    // The application's delegate when it is an AppDelegate.
    static std::shared_ptr<AppDelegate> shared();

    const std::shared_ptr<kit::Window>& window() const { return window_; }
    const std::shared_ptr<kit::Window>& guideWindow() const { return guideWindow_; }
    void setGuideWindow(std::shared_ptr<kit::Window> window) { guideWindow_ = std::move(window); }
    // The splash picture while it is shown.
    std::shared_ptr<kit::View> splashView() const { return splashView_.lock(); }

    bool didFinishLaunching(const nlohmann::json& options) override;
    std::optional<bool> openURL(const std::string& url, const std::string& sourceApplication) override;
    std::optional<bool> handleOpenURL(const std::string& url) override;
    void didEnterBackground() override;
    void willEnterForeground() override;
    void didBecomeActive() override;

    // Start-up (AppDelegateMy.cpp).
    void initWindow();
    void thirdComponentInitializing();
    void setupViewControllers();
    void customizeTabBarForController(VornTabBarController& controller);
    void setVornTabBarItem(VornTabBarItem& item, const std::string& title, std::size_t index);
    kit::TextAttributes selectedTitleAttributes() const;
    kit::TextAttributes unselectedTitleAttributes() const;
    void onGetNetworkState(int state);
    void receivedExpcetionStatus(int status, const std::string& desc);

    // Push (AppDelegatePush.cpp).
    void initPushWith(const nlohmann::json& launchOptions);
    void pushNetworkDidSetup();
    // Logs the push service's answer; a failed alias is sent again after kAliasRetryDelay.
    void tagsAliasCallback(int code, const std::optional<std::set<std::string>>& tags,
                           const std::optional<std::string>& alias);

private:
    void sendAlias();
    void showGuide();
    void showSplash();
    void clearBadgeAndLocalNotifications();

    std::shared_ptr<kit::Window> window_;
    std::shared_ptr<kit::Window> guideWindow_;
    std::weak_ptr<kit::View> splashView_;
};

}  // namespace qb
