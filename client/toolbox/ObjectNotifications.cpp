#include "client/toolbox/ObjectNotifications.h"

#include <map>
#include <utility>

#include "kit/base/NotificationCenter.h"

namespace qb {

namespace {

// The centre keys observers by owner and event type; a receiver observes each name through an
// owner of its own, which removing the name (or the receiver's end) lets go.
struct NameObserver {
    std::weak_ptr<kit::Object> receiver;
    std::shared_ptr<int> owner;
};

std::map<std::pair<const kit::Object*, std::string>, NameObserver>& nameObservers() {
    static std::map<std::pair<const kit::Object*, std::string>, NameObserver> observers;
    return observers;
}

}  // namespace

void observeNotificationName(const std::shared_ptr<kit::Object>& receiver, const std::string& withName,
                             std::function<void(const ObjectNotification&)> handler) {
    auto& observers = nameObservers();
    // A receiver at the address of one gone does not inherit its names.
    std::erase_if(observers, [](const auto& entry) { return entry.second.receiver.expired(); });
    auto owner = std::make_shared<int>(0);
    observers[{receiver.get(), withName}] = {receiver, owner};
    kit::NotificationCenter::defaultCenter().addObserver<ObjectNotification>(
        owner, [receiver = std::weak_ptr<kit::Object>(receiver), withName,
                handler = std::move(handler)](const ObjectNotification& notification) {
            if (notification.name == withName && !receiver.expired()) handler(notification);
        });
}

void removeNSNotificationCenter(const kit::Object& receiver, const std::string& withName) {
    nameObservers().erase({&receiver, withName});
}

void postNotificationName(const std::shared_ptr<kit::Object>& sender, const std::string& name,
                          nlohmann::json userInfo) {
    kit::NotificationCenter::defaultCenter().post(ObjectNotification{name, sender, std::move(userInfo)});
}

}  // namespace qb
