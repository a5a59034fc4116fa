#include "kit/base/NotificationCenter.h"

#include <algorithm>

namespace kit {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const std::weak_ptr<const void>& owner, const std::string& name,
                                     Handler handler, bool unique) {
    auto alive = owner.lock();
    if (!alive || !handler) return;
    auto shared = std::make_shared<Handler>(std::move(handler));
    // An expired owner's address may be reused by a new object: its entries must not be mistaken
    // for the new owner's.
    auto expired = takeEntries([](const Entry& entry) { return entry.owner.expired(); });
    std::lock_guard lock(mutex_);
    if (unique) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
            return entry.key == alive.get() && entry.name == name;
        });
        if (it != entries_.end()) {
            std::swap(it->handler, shared);
            return;
        }
    }
    entries_.push_back({owner, alive.get(), name, std::move(shared)});
}

void NotificationCenter::removeObserver(const void* owner) {
    takeEntries([&](const Entry& entry) { return entry.key == owner; });
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    takeEntries([&](const Entry& entry) { return entry.key == owner && entry.name == name; });
}

bool NotificationCenter::isObserving(const void* owner, const std::string& name) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.key == owner && entry.name == name && !entry.owner.expired();
    });
}

void NotificationCenter::post(const std::string& name, std::any object, nlohmann::json userInfo) {
    post(Notification{name, std::move(object), std::move(userInfo)});
}

void NotificationCenter::post(const Notification& notification) {
    takeEntries([](const Entry& entry) { return entry.owner.expired(); });
    // Handlers may add or remove observers (or end their owners) while the post runs, so the
    // matching entries are copied first and each is checked again right before its call.
    std::vector<Entry> matching;
    {
        std::lock_guard lock(mutex_);
        std::copy_if(entries_.begin(), entries_.end(), std::back_inserter(matching),
                     [&](const Entry& entry) { return entry.name == notification.name; });
    }
    for (const Entry& entry : matching) {
        auto owner = entry.owner.lock();
        if (!owner || !isRegistered(entry.handler)) continue;
        (*entry.handler)(notification);
    }
}

bool NotificationCenter::isRegistered(const std::shared_ptr<Handler>& handler) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& entry) { return entry.handler == handler; });
}

std::vector<NotificationCenter::Entry> NotificationCenter::takeEntries(
    const std::function<bool(const Entry&)>& matches) {
    std::vector<Entry> taken;
    std::lock_guard lock(mutex_);
    auto kept = std::stable_partition(entries_.begin(), entries_.end(),
                                      [&](const Entry& entry) { return !matches(entry); });
    std::move(kept, entries_.end(), std::back_inserter(taken));
    entries_.erase(kept, entries_.end());
    return taken;
}

}  // namespace kit
