#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "kit/base/Object.h"

namespace qb {

// Broadcasts by name to and from any object, over the default notification centre.

// One such broadcast: its name, its sender and its extra values.
struct ObjectNotification {
    std::string name;
    std::shared_ptr<kit::Object> object;
    nlohmann::json userInfo;
};

// Calls `handler` for every post of `withName` while `receiver` lives and observes the name; a
// receiver observes a name once (a new registration replaces the handler).
void observeNotificationName(const std::shared_ptr<kit::Object>& receiver, const std::string& withName,
                             std::function<void(const ObjectNotification&)> handler);

// `receiver` hears every post of `withName`, from any sender, in its member `selector`, until it
// stops observing the name or goes away.
template <typename T>
void registerNSNotificationCenter(const std::shared_ptr<T>& receiver, const std::string& withName,
                                  void (T::*selector)(const ObjectNotification&)) {
    static_assert(std::is_base_of_v<kit::Object, T>);
    std::weak_ptr<T> weak = receiver;
    observeNotificationName(receiver, withName, [weak, selector](const ObjectNotification& notification) {
        if (auto self = weak.lock()) (self.get()->*selector)(notification);
    });
}

void removeNSNotificationCenter(const kit::Object& receiver, const std::string& withName);

// Posts `name` with `sender` as its object.
void postNotificationName(const std::shared_ptr<kit::Object>& sender, const std::string& name,
                          nlohmann::json userInfo);

// The parts of a broadcast; any other value has none.
inline nlohmann::json notificationUserInfo(const ObjectNotification& notification) {
    return notification.userInfo;
}
inline std::shared_ptr<kit::Object> notificationObject(const ObjectNotification& notification) {
    return notification.object;
}
inline std::optional<std::string> notificationName(const ObjectNotification& notification) {
    return notification.name;
}
template <typename T>
nlohmann::json notificationUserInfo(const T&) {
    return nullptr;
}
template <typename T>
std::shared_ptr<kit::Object> notificationObject(const T&) {
    return nullptr;
}
template <typename T>
std::optional<std::string> notificationName(const T&) {
    return std::nullopt;
}

}  // namespace qb
