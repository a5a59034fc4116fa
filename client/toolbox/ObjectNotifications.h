#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "kit/base/NotificationCenter.h"
#include "kit/base/Object.h"

namespace qb {

// Broadcasts to and from any object, over the default notification centre.

// `receiver` hears every post of `withName`, from any sender, in its member `selector`, until it
// stops observing the name or goes away.
template <typename T>
void registerNSNotificationCenter(const std::shared_ptr<T>& receiver, const std::string& withName,
                                  void (T::*selector)(const kit::Notification&)) {
    static_assert(std::is_base_of_v<kit::Object, T>);
    std::weak_ptr<T> weak = receiver;
    // Owned by its kit::Object part, the address removeNSNotificationCenter is given.
    std::shared_ptr<const kit::Object> owner = receiver;
    kit::NotificationCenter::defaultCenter().addObserver(
        owner, withName, [weak, selector](const kit::Notification& notification) {
            if (auto self = weak.lock()) (self.get()->*selector)(notification);
        });
}

void removeNSNotificationCenter(const kit::Object& receiver, const std::string& withName);

// Posts `name` with `sender` as its object.
void postNotificationName(const std::shared_ptr<kit::Object>& sender, const std::string& name,
                          nlohmann::json userInfo);

// The parts of a broadcast (a kit::Notification); any other value has none.
nlohmann::json notificationUserInfo(const std::any& receiver);
std::any notificationObject(const std::any& receiver);
std::optional<std::string> notificationName(const std::any& receiver);

}  // namespace qb
