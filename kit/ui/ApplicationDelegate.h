#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "kit/ui/LocalNotification.h"

namespace kit {

enum class BackgroundFetchResult { NewData, NoData, Failed };

// What the application tells the app's delegate. Every answer has a default; a std::nullopt answer
// means "not answered", so that the application can fall back to an older entry.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    virtual bool didFinishLaunching(const nlohmann::json& /*options*/) { return true; }
    virtual void willResignActive() {}
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}
    virtual void didBecomeActive() {}
    virtual void willTerminate() {}

    // An incoming URL: the newer entry first; when it does not answer, handleOpenURL.
    virtual std::optional<bool> openURL(const std::string& /*url*/,
                                        const std::string& /*sourceApplication*/) {
        return std::nullopt;
    }
    virtual std::optional<bool> handleOpenURL(const std::string& /*url*/) { return std::nullopt; }

    virtual void didRegisterForRemoteNotifications(const std::vector<std::uint8_t>& /*deviceToken*/) {}
    virtual void didFailToRegisterForRemoteNotifications(const std::string& /*error*/) {}
    // A remote notification: the entry with a completion first; answering false (not taken) falls
    // back to didReceiveRemoteNotification.
    virtual bool didReceiveRemoteNotificationFetchCompletionHandler(
        // NOLINTNEXTLINE(performance-unnecessary-value-param): an override keeps the completion to call later
        const nlohmann::json& /*payload*/, std::function<void(BackgroundFetchResult)> /*completion*/) {
        return false;
    }
    virtual void didReceiveRemoteNotification(const nlohmann::json& /*payload*/) {}
    virtual void didReceiveLocalNotification(const LocalNotification& /*notification*/) {}
};

}  // namespace kit
