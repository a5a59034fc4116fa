#include "client/toolbox/ObjectNotifications.h"

namespace qb {

void removeNSNotificationCenter(const kit::Object& receiver, const std::string& withName) {
    kit::NotificationCenter::defaultCenter().removeObserver(&receiver, withName);
}

void postNotificationName(const std::shared_ptr<kit::Object>& sender, const std::string& name,
                          nlohmann::json userInfo) {
    kit::NotificationCenter::defaultCenter().post(name, sender, std::move(userInfo));
}

nlohmann::json notificationUserInfo(const std::any& receiver) {
    const auto* notification = std::any_cast<kit::Notification>(&receiver);
    return notification ? notification->userInfo : nullptr;
}

std::any notificationObject(const std::any& receiver) {
    const auto* notification = std::any_cast<kit::Notification>(&receiver);
    return notification ? notification->object : std::any{};
}

std::optional<std::string> notificationName(const std::any& receiver) {
    const auto* notification = std::any_cast<kit::Notification>(&receiver);
    if (!notification) return std::nullopt;
    return notification->name;
}

}  // namespace qb
