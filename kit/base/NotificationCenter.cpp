/*
 * Keeps observer entries in one vector behind a recursive mutex and delivers each post to the
 * entries of the event's type. Entries of ended owners are swept on each add and each dispatch.
 * Removals go through takeEntries, which hands the removed entries back, so their handlers are
 * destroyed after the lock is released. Handlers run unlocked, over a copy of the matching
 * entries.
 */
#include "kit/base/NotificationCenter.h"

#include <algorithm>

namespace kit {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::add(const std::weak_ptr<const void>& owner, std::type_index type,
                             std::shared_ptr<ErasedHandler> handler, Observe observe) {
    // An owner that has already ended gets no entry, and holding `alive` keeps the owner's address
    // its own while the entry is made.
    auto alive = owner.lock();
    if (!alive) return;
    // An expired owner's address may be reused by a new object: its entries must not be mistaken
    // for the new owner's.
    auto expired = takeEntries([](const Entry& entry) { return entry.owner.expired(); });
    // The swept entries in `expired` are declared before this guard, so they are destroyed after
    // it unlocks.
    std::lock_guard lock(mutex_);
    if (observe == Observe::Unique) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
            return entry.key == alive.get() && entry.type == type;
        });
        if (it != entries_.end()) {
            // The old handler lands in the parameter and is destroyed as the function returns,
            // after the lock is released; the entry keeps its place in the list.
            std::swap(it->handler, handler);
            return;
        }
    }
    entries_.push_back({owner, alive.get(), type, std::move(handler)});
}

void NotificationCenter::removeObserver(const void* owner) {
    takeEntries([&](const Entry& entry) { return entry.key == owner; });
}

void NotificationCenter::remove(const void* owner, std::type_index type) {
    takeEntries([&](const Entry& entry) { return entry.key == owner && entry.type == type; });
}

bool NotificationCenter::observes(const void* owner, std::type_index type) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        // Entries of an ended owner stay until the next add or dispatch sweeps them, so they are
        // filtered out here.
        return entry.key == owner && entry.type == type && !entry.owner.expired();
    });
}

void NotificationCenter::dispatch(std::type_index type, const void* event) {
    takeEntries([](const Entry& entry) { return entry.owner.expired(); });
    // Handlers may add or remove observers (or end their owners) while the post runs, so the
    // matching entries are copied first and each is checked again right before its call.
    std::vector<Entry> matching;
    {
        std::lock_guard lock(mutex_);
        std::copy_if(entries_.begin(), entries_.end(), std::back_inserter(matching),
                     [&](const Entry& entry) { return entry.type == type; });
    }
    for (const Entry& entry : matching) {
        auto owner = entry.owner.lock();
        // The identity of the shared handler decides: a handler that an earlier handler in this
        // post removed or replaced is skipped. Entries added during the post are not in the copy,
        // so they wait for the next post.
        if (!owner || !isRegistered(entry.handler)) continue;
        (*entry.handler)(event);
    }
}

bool NotificationCenter::isRegistered(const std::shared_ptr<ErasedHandler>& handler) const {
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
