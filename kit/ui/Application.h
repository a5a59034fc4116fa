#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kit/base/RunLoop.h"
#include "kit/ui/ApplicationDelegate.h"
#include "kit/ui/LocalNotification.h"
#include "kit/ui/StatusBar.h"
#include "kit/ui/View.h"

namespace kit {

class Window;

enum class ApplicationState { Active, Inactive, Background };

// The running app: its delegate and lifecycle, its windows, the icon badge, local notifications,
// the status bar and opening URLs. The host drives the lifecycle (launch, background, foreground,
// incoming URLs and notifications); everything runs on the main run loop.
class Application {
public:
    // The launch options' entry for the remote notification the app was started by.
    static constexpr const char* kLaunchOptionsRemoteNotificationKey = "remoteNotification";

    static Application& shared();

    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<ApplicationDelegate>& delegate() const { return delegate_; }
    ApplicationState state() const { return state_; }

    // Host side of the lifecycle.
    bool launch(const nlohmann::json& options = nlohmann::json::object());
    void enterBackground();
    void enterForeground();
    // Another app hands a URL over; answers what the delegate answered.
    bool deliverURL(const std::string& url, const std::string& sourceApplication = {});
    void deliverDeviceToken(const std::vector<std::uint8_t>& token);
    void deliverRegistrationError(const std::string& error);
    // A remote notification arrives while the app runs (in whatever state it is in).
    void deliverRemoteNotification(const nlohmann::json& payload);
    // The user opens the app from a remote notification: it comes to the foreground, inactive,
    // receives the payload, then becomes active.
    void openFromRemoteNotification(const nlohmann::json& payload);
    // Ends the app at once (no delegate call): it is recorded and the main loop quits.
    void terminate();
    bool isTerminated() const { return terminated_; }
    // Back to a fresh application (tests).
    void reset();

    // Windows, lowest level first (windows of one level in the order they were shown).
    std::vector<std::shared_ptr<Window>> windows() const;
    std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
    // A touch for the topmost visible window that takes it; the finger's later touches follow it.
    // As on the phone, no touch begins while a page comes or goes.
    bool sendTouch(TouchPhase phase, Point point, int touchId = 0);
    // Whether a page of a shown window is coming or going (ViewController::isChangingPages).
    bool isChangingPages() const;
    // Draws the visible windows, lowest first, in screen coordinates.
    void draw(Canvas& canvas);

    int applicationIconBadgeNumber() const { return badgeNumber_; }
    void setApplicationIconBadgeNumber(int number) { badgeNumber_ = number; }

    void scheduleLocalNotification(const LocalNotification& notification);
    void presentLocalNotificationNow(const LocalNotification& notification);
    void cancelAllLocalNotifications();
    std::vector<LocalNotification> scheduledLocalNotifications() const;

    void registerForRemoteNotifications() { registeredForRemoteNotifications_ = true; }
    bool isRegisteredForRemoteNotifications() const { return registeredForRemoteNotifications_; }

    bool isNetworkActivityIndicatorVisible() const { return networkActivityIndicatorVisible_; }
    void setNetworkActivityIndicatorVisible(bool visible) { networkActivityIndicatorVisible_ = visible; }
    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle style) { statusBarStyle_ = style; }
    // The status bar takes the style the key window's root asks for; this happens when a window
    // becomes key, gets a new root, or a page asks for it.
    void setNeedsStatusBarAppearanceUpdate();
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden) { statusBarHidden_ = hidden; }

    // Opening URLs goes through these hooks (the URL opener stand-in replaces them). By default
    // a URL is recorded in openedURLs() and nothing can open it.
    std::function<bool(const std::string& url)> onOpenURL;
    std::function<bool(const std::string& url)> onCanOpenURL;
    bool openURL(const std::string& url);
    bool canOpenURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }

private:
    friend class Window;
    Application();
    void installDefaultHooks();
    void addWindow(Window& window);
    void setKeyWindow(Window& window);
    void deliverLocalNotification(const LocalNotification& notification);

    struct Scheduled {
        LocalNotification notification;
        TimerId timer;
        int id;
    };

    std::shared_ptr<ApplicationDelegate> delegate_;
    ApplicationState state_ = ApplicationState::Inactive;
    bool terminated_ = false;
    std::vector<std::weak_ptr<Window>> windows_;
    std::weak_ptr<Window> keyWindow_;
    std::map<int, std::weak_ptr<Window>> touchWindows_;
    int badgeNumber_ = 0;
    std::vector<Scheduled> scheduled_;
    int nextNotificationId_ = 1;
    bool registeredForRemoteNotifications_ = false;
    bool networkActivityIndicatorVisible_ = false;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    bool statusBarHidden_ = false;
    std::vector<std::string> openedURLs_;
};

}  // namespace kit
