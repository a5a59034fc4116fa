#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kit/services/PendingReplies.h"
#include "kit/services/ScriptedOutcomes.h"
#include "kit/ui/LocalNotification.h"

namespace kit {

// The push service: registration for notification kinds, set-up with the launch options, the
// device token, the alias and tags of this device, and the notifications it hands over. Alias and
// tag requests are answered later on the main run loop with a result code (0 success), scriptable.
class PushService {
public:
    enum Kind : unsigned { Badge = 1, Sound = 2, Alert = 4 };
    using TagsAliasCallback = std::function<void(int code, const std::optional<std::set<std::string>>& tags,
                                                 const std::optional<std::string>& alias)>;
    static constexpr double kAnswerDelay = 0.3;

    static PushService& shared();
    void reset();

    // Registers as the phone does: the application registers for remote notifications and, later
    // on the main run loop, tells its delegate this phone's device token, or the error lined up
    // with scriptRegistrationError.
    void registerForRemoteNotificationTypes(unsigned kinds);
    unsigned registeredKinds() const { return registeredKinds_; }
    void scriptRegistrationError(std::string error) { registrationErrors_.push(std::move(error)); }
    // The token the push server gives this phone: 32 bytes, the same for as long as the device
    // keeps its vendor identifier.
    static std::vector<std::uint8_t> phoneDeviceToken();
    // Also announces later, through onNetworkDidSetup, that the service reached its server.
    void setupWithOptions(const nlohmann::json& launchOptions);
    const std::optional<nlohmann::json>& launchOptions() const { return launchOptions_; }
    std::function<void()> onNetworkDidSetup;
    void setCrashLogEnabled(bool on) { crashLog_ = on; }
    bool isCrashLogEnabled() const { return crashLog_; }

    void registerDeviceToken(const std::vector<std::uint8_t>& token);
    // Lower-case hex, two digits a byte.
    const std::string& deviceToken() const { return deviceToken_; }

    // Leave tags or alias empty (nullopt) to keep the current one.
    void setTagsAndAlias(std::optional<std::set<std::string>> tags, std::optional<std::string> alias,
                         TagsAliasCallback callback);
    const std::set<std::string>& tags() const { return tags_; }
    const std::string& alias() const { return alias_; }
    // The next alias or tag requests fail (or succeed) with this code.
    void scriptResultCode(int code) { resultCodes_.push(code); }
    int requestCount() const { return requests_; }

    // Host and tests: the push server sends `payload`; it reaches the application's delegate later
    // on the main run loop, in whatever state the app is.
    void receiveRemoteNotification(nlohmann::json payload);
    // The newest notification sent, as the phone's notification list shows it.
    const std::optional<nlohmann::json>& lastSent() const { return lastSent_; }
    // The app hands a received notification back to the service (kept in handedOver()).
    void handleRemoteNotification(const nlohmann::json& payload) { remote_.push_back(payload); }
    const std::vector<nlohmann::json>& handedOver() const { return remote_; }
    void showLocalNotificationAtFront(const LocalNotification& notification) {
        local_.push_back(notification);
    }
    const std::vector<LocalNotification>& shownLocalNotifications() const { return local_; }

private:
    PushService() = default;

    unsigned registeredKinds_ = 0;
    ScriptedOutcomes<std::string> registrationErrors_;
    std::optional<nlohmann::json> launchOptions_;
    bool crashLog_ = false;
    std::string deviceToken_;
    std::set<std::string> tags_;
    std::string alias_;
    int requests_ = 0;
    ScriptedOutcomes<int> resultCodes_;
    std::optional<nlohmann::json> lastSent_;
    std::vector<nlohmann::json> remote_;
    std::vector<LocalNotification> local_;
    PendingReplies replies_;
};

}  // namespace kit
