#pragma once

#include <any>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kit {

struct Notification {
    std::string name;
    std::any object;          // the sender's object (a text, a record, a view...), or empty
    nlohmann::json userInfo;  // extra values, or null
};

// Broadcasts by name, delivered at once, on the posting thread (the main thread in this app).
// An observer belongs to an owner and ends with it: no call ever reaches a destroyed owner.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // Calls `handler` for every post of `name` while `owner` lives. With `unique`, an owner that
    // already observes `name` keeps its one observer (the new handler replaces the old one).
    void addObserver(const std::weak_ptr<const void>& owner, const std::string& name, Handler handler,
                     bool unique = false);
    void removeObserver(const void* owner);
    void removeObserver(const void* owner, const std::string& name);
    bool isObserving(const void* owner, const std::string& name) const;

    void post(const std::string& name, std::any object = {}, nlohmann::json userInfo = nullptr);
    void post(const Notification& notification);

private:
    struct Entry {
        std::weak_ptr<const void> owner;
        const void* key;
        std::string name;
        std::shared_ptr<Handler> handler;
    };
    bool isRegistered(const std::shared_ptr<Handler>& handler) const;
    // Moves the entries that match out of the list; the caller drops them after unlocking, so that
    // a handler whose captures end observers on destruction never runs inside the lock.
    std::vector<Entry> takeEntries(const std::function<bool(const Entry&)>& matches);

    mutable std::recursive_mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace kit
