#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "client/app/VornTabBarController.h"
#include "client/ui/VornTabBarItem.h"
#include "kit/base/Object.h"
#include "kit/gfx/AttributedString.h"
#include "kit/gfx/Image.h"
#include "kit/services/Location.h"
#include "kit/services/PushService.h"
#include "kit/ui/Alert.h"
#include "kit/ui/ApplicationDelegate.h"
#include "kit/ui/Window.h"

namespace kit {
class Application;
class ChatViewController;
}  // namespace kit

namespace qb {

// Where the app begins: sets the gateway's headers, push, the outside services, the main window
// with the five-tab shell, the first-run guide or the splash picture, returning URLs and the
// lifecycle. Start-up and windows are in AppDelegateMy.cpp, push set-up in AppDelegatePush.cpp.
class AppDelegate : public kit::Object, public kit::ApplicationDelegate {
public:
    static constexpr double kSplashStill = 2.0;
    static constexpr double kSplashFade = 1.0;
    // A failed alias or tag request is sent again after this long.
    static constexpr double kBindingRetryDelay = 2.0;
    // The notification the app was started by is opened this long after launch.
    static constexpr double kLaunchNotificationDelay = 5.0;
    static constexpr int kNotificationSound = 1007;
    static constexpr const char* kNotificationTitle = "通知";
    static constexpr const char* kIgnoreTitle = "忽略";
    static constexpr const char* kLookTitle = "查看";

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
    void didRegisterForRemoteNotifications(const std::vector<std::uint8_t>& deviceToken) override;
    void didFailToRegisterForRemoteNotifications(const std::string& error) override;
    bool didReceiveRemoteNotificationFetchCompletionHandler(
        const nlohmann::json& payload, std::function<void(kit::BackgroundFetchResult)> completion) override;
    void didReceiveRemoteNotification(const nlohmann::json& payload) override;
    void didReceiveLocalNotification(const kit::LocalNotification& notification) override;

    // Start-up (AppDelegateMy.cpp).
    void initWindow();
    // Nothing is downloaded at start-up; the step is kept in its place in initWindow.
    void downLoading() {}
    void thirdComponentInitializing();
    void setupViewControllers();
    void customizeTabBarForController(VornTabBarController& controller);
    void setVornTabBarItem(VornTabBarItem& item, const std::string& title, std::size_t index);
    kit::TextAttributes selectedTitleAttributes() const;
    kit::TextAttributes unselectedTitleAttributes() const;
    void onGetNetworkState(int state);
    // The chat service's exception reports.
    void receivedExpcetionStatus(int status, const std::string& desc);

    // The Gif extension: nothing starts an animated picture through it.
    void startGif() {}

    // Push (AppDelegatePush.cpp).
    void initPushWith(const nlohmann::json& launchOptions);
    void pushNetworkDidSetup();
    // Tags the device with the city and province of the position.
    void location(const kit::Location& position);
    // The tags of a geocoded position: the usable ones of the two, also kept on the session.
    void setTagsWithCity(const std::string& city, const std::string& province);
    // Logs the push service's answer; a failed alias or tag request is sent again after
    // kBindingRetryDelay, with the values stored by then.
    void tagsAliasCallback(int code, const std::optional<std::set<std::string>>& tags,
                           const std::optional<std::string>& alias);
    // The payload's text for the debug log, with non-ASCII text left readable.
    static std::string logDic(const nlohmann::json& payload);

    // A notification while the app runs: an alert when active, the page when opened from it.
    void qb_application(kit::Application& application, const nlohmann::json& qb_didReceiveRemoteNotification);
    void qb_createRemoteNotificationAlert(const nlohmann::json& payload);
    void qb_displayRemoteNotificationAlert(const nlohmann::json& payload);
    // Opens the page the notification is about (logged in only).
    void qb_handleRemoteNotification(const nlohmann::json& payload);
    // 1 the system messages, 5 the customer's own.
    void qb_jumpToMyMessageViewControllerWithMessageType(int messageType);
    void qb_jumpToMyCouponViewController();
    void qb_checkIsjumpToOnlineCustomerServiceViewController();
    // The chat page for the logged-in customer; leaving it puts the tab bar back as `tabBarHidden`.
    std::shared_ptr<kit::ChatViewController> qb_createOnlineCustomerServiceViewController(bool tabBarHidden);
    // The in-app alert once a notification arrived while active.
    const std::shared_ptr<kit::Alert>& remoteNotificationAlert() const { return remoteNotificationAlert_; }

private:
    // The push service's answer to an alias or tag request comes back to tagsAliasCallback.
    kit::PushService::TagsAliasCallback bindingCallback();
    void sendAlias();
    void sendTags(std::set<std::string> tags);
    // Pushes the page `make` gives over the shown tab page, unless that page is of the same kind
    // (`isSameKind`) or the login page, or the root is not the tab shell.
    void pushOverShownPage(
        const std::function<bool(const kit::ViewController&)>& isSameKind,
        const std::function<std::shared_ptr<kit::ViewController>(bool tabBarHidden)>& make);
    void showGuide();
    void showSplash(const std::optional<kit::Image>& picture);
    void clearBadgeAndLocalNotifications();

    std::shared_ptr<kit::Window> window_;
    std::shared_ptr<kit::Window> guideWindow_;
    std::weak_ptr<kit::View> splashView_;
    std::shared_ptr<kit::Alert> remoteNotificationAlert_;
};

}  // namespace qb
