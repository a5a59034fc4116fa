/*
 * Stands in for the push service as one shared object. Registration, set-up and alias and tag
 * requests each record their input at once and answer later on the main run loop: through the
 * application, through onNetworkDidSetup, or through the request's callback. Errors and result
 * codes lined up in advance are used by the next matching call.
 */
#include "kit/services/PushService.h"

#include "kit/base/Device.h"
#include "kit/base/Digest.h"
#include "kit/ui/Application.h"

namespace kit {

PushService& PushService::shared() {
    static PushService service;
    return service;
}

// Cancels the replies still owed before clearing the state, so an old answer cannot arrive after
// the reset.
void PushService::reset() {
    replies_.cancelAll();
    registeredKinds_ = 0;
    registrationErrors_.clear();
    launchOptions_.reset();
    onNetworkDidSetup = nullptr;
    crashLog_ = false;
    deviceToken_.clear();
    tags_.clear();
    alias_.clear();
    requests_ = 0;
    resultCodes_.clear();
    lastSent_.reset();
    remote_.clear();
    local_.clear();
}

void PushService::receiveRemoteNotification(nlohmann::json payload) {
    // lastSent() changes at once, while the application only receives the payload after the delay.
    lastSent_ = payload;
    replies_.schedule(kAnswerDelay, [payload = std::move(payload)] {
        Application::shared().deliverRemoteNotification(payload);
    });
}

void PushService::registerForRemoteNotificationTypes(unsigned kinds) {
    registeredKinds_ = kinds;
    Application::shared().registerForRemoteNotifications();
    // The lined-up error is taken now, at the call, so one lined up after this call is left for
    // the next registration.
    replies_.schedule(kAnswerDelay, [error = registrationErrors_.take()] {
        auto& application = Application::shared();
        if (error)
            application.deliverRegistrationError(*error);
        else
            application.deliverDeviceToken(phoneDeviceToken());
    });
}

std::vector<std::uint8_t> PushService::phoneDeviceToken() {
    // A SHA-256 digest is 32 bytes, and it stays the same while the vendor identifier stays the
    // same.
    return sha256("device token " + Device::current().identifierForVendor());
}

void PushService::setupWithOptions(const nlohmann::json& launchOptions) {
    launchOptions_ = launchOptions;
    replies_.schedule(kAnswerDelay, [this] {
        if (onNetworkDidSetup) onNetworkDidSetup();
    });
}

void PushService::registerDeviceToken(const std::vector<std::uint8_t>& token) {
    // Only the text form is kept: the token is stored as hex text.
    deviceToken_ = hexText(token);
}

void PushService::setTagsAndAlias(std::optional<std::set<std::string>> tags, std::optional<std::string> alias,
                                  TagsAliasCallback callback) {
    ++requests_;
    // The result code is fixed at the call, and with none lined up the request succeeds with 0.
    int code = resultCodes_.take().value_or(0);
    replies_.schedule(kAnswerDelay, [this, tags = std::move(tags), alias = std::move(alias),
                                     callback = std::move(callback), code] {
        // A failing code changes nothing; on success only the parts that were given replace the
        // stored ones, and the callback still gets back what was asked.
        if (code == 0) {
            if (tags) tags_ = *tags;
            if (alias) alias_ = *alias;
        }
        if (callback) callback(code, tags, alias);
    });
}

}  // namespace kit
