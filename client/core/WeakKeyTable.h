#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "kit/base/Object.h"

namespace qb {

// Values kept beside objects without keeping the objects alive: an entry goes when its key object
// does (dropped on the next change of the table). Keys compare by identity.
template <typename Value>
class WeakKeyTable {
public:
    // The value kept for the key, or null when there is none.
    Value* find(const std::shared_ptr<kit::Object>& key) {
        auto it =
            std::ranges::find_if(entries_, [&](const Entry& entry) { return sameObject(entry.key, key); });
        return it == entries_.end() ? nullptr : &it->value;
    }
    void set(const std::shared_ptr<kit::Object>& key, Value value) {
        if (Value* kept = find(key)) {
            *kept = std::move(value);
            return;
        }
        dropExpired();
        entries_.push_back({key, std::move(value)});
    }
    void dropExpired() {
        std::erase_if(entries_, [](const Entry& entry) { return entry.key.expired(); });
    }
    // Drops the entries whose value `drop` answers true for.
    template <typename Predicate>
    void dropValuesIf(Predicate drop) {
        std::erase_if(entries_, [&](const Entry& entry) { return drop(entry.value); });
    }
    // Entries of live keys.
    std::size_t size() {
        dropExpired();
        return entries_.size();
    }
    void clear() { entries_.clear(); }

private:
    struct Entry {
        std::weak_ptr<kit::Object> key;
        Value value;
    };
    // An expired key never matches: its object is gone even when another one took its address.
    static bool sameObject(const std::weak_ptr<kit::Object>& kept, const std::shared_ptr<kit::Object>& key) {
        return key && !kept.expired() && !kept.owner_before(key) && !key.owner_before(kept);
    }

    std::vector<Entry> entries_;
};

}  // namespace qb
