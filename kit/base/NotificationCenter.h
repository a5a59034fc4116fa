#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <typeindex>
#include <vector>

namespace kit {

// Broadcasts of typed events, delivered at once, on the posting thread (the main thread in this
// app). An event is a plain struct; observers name the struct they hear and get it as posted. An
// event the app broadcasts under a fixed name carries it as `static constexpr const char* kName`.
// An observer belongs to an owner and ends with it: no call ever reaches a destroyed owner.
class NotificationCenter {
public:
    template <typename Event>
    using Handler = std::function<void(const Event&)>;
    // With Unique, an owner that already observes the event keeps its one observer (the new handler
    // replaces the old one).
    enum class Observe { Alongside, Unique };

    static NotificationCenter& defaultCenter();

    // Calls `handler` for every post of an `Event` while `owner` lives.
    template <typename Event>
    void addObserver(const std::weak_ptr<const void>& owner, Handler<Event> handler,
                     Observe observe = Observe::Alongside) {
        if (!handler) return;
        add(owner, typeid(Event), std::make_shared<ErasedHandler>(erase(std::move(handler))), observe);
    }
    void removeObserver(const void* owner);
    template <typename Event>
    void removeObserver(const void* owner) {
        remove(owner, typeid(Event));
    }
    template <typename Event>
    bool isObserving(const void* owner) const {
        return observes(owner, typeid(Event));
    }

    template <typename Event>
    void post(const Event& event) {
        dispatch(typeid(Event), &event);
    }

private:
    // A handler of one event type, called with the address of an event of that type.
    using ErasedHandler = std::function<void(const void*)>;
    struct Entry {
        std::weak_ptr<const void> owner;
        const void* key;
        std::type_index type;
        std::shared_ptr<ErasedHandler> handler;
    };

    // The one place that turns an event's address back into the event: entries are found by the
    // type the handler was made for, so only events of that type reach it.
    template <typename Event>
    static ErasedHandler erase(Handler<Event> handler) {
        return
            [handler = std::move(handler)](const void* event) { handler(*static_cast<const Event*>(event)); };
    }
    void add(const std::weak_ptr<const void>& owner, std::type_index type,
             std::shared_ptr<ErasedHandler> handler, Observe observe);
    void remove(const void* owner, std::type_index type);
    bool observes(const void* owner, std::type_index type) const;
    void dispatch(std::type_index type, const void* event);
    bool isRegistered(const std::shared_ptr<ErasedHandler>& handler) const;
    // Moves the entries that match out of the list; the caller drops them after unlocking, so that
    // a handler whose captures end observers on destruction never runs inside the lock.
    std::vector<Entry> takeEntries(const std::function<bool(const Entry&)>& matches);

    mutable std::recursive_mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace kit
