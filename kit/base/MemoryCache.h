#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace kit {

// An in-memory cache of `Value`s by text key, within a count limit and a total cost limit (0: no
// limit). When a new entry passes a limit, the least recently used entries leave first (for the
// cost limit, those that have a cost). A cache that keeps values of several kinds takes a variant
// of them, so each kind is read back as itself.
// Thread-safe.
template <typename Value>
class MemoryCache {
public:
    explicit MemoryCache(std::size_t countLimit = 0, std::size_t totalCostLimit = 0)
        : countLimit_(countLimit), costLimit_(totalCostLimit) {}

    std::size_t countLimit() const {
        std::lock_guard lock(mutex_);
        return countLimit_;
    }
    void setCountLimit(std::size_t limit) {
        std::lock_guard lock(mutex_);
        countLimit_ = limit;
        evictWithinLimits();
    }
    std::size_t totalCostLimit() const {
        std::lock_guard lock(mutex_);
        return costLimit_;
    }
    void setTotalCostLimit(std::size_t limit) {
        std::lock_guard lock(mutex_);
        costLimit_ = limit;
        evictWithinLimits();
    }

    void setObject(const std::string& key, Value object, std::size_t cost = 0) {
        std::lock_guard lock(mutex_);
        if (auto it = index_.find(key); it != index_.end()) eraseEntry(it->second);
        entries_.push_front({key, std::move(object), cost});
        index_[key] = entries_.begin();
        cost_ += cost;
        evictWithinLimits();
    }
    // The value under the key (now the most recently used), or none.
    std::optional<Value> objectForKey(const std::string& key) {
        std::lock_guard lock(mutex_);
        auto it = index_.find(key);
        if (it == index_.end()) return std::nullopt;
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->object;
    }
    void removeObjectForKey(const std::string& key) {
        std::lock_guard lock(mutex_);
        if (auto it = index_.find(key); it != index_.end()) eraseEntry(it->second);
    }
    void removeAllObjects() {
        std::lock_guard lock(mutex_);
        entries_.clear();
        index_.clear();
        cost_ = 0;
    }

    std::size_t count() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }
    std::size_t totalCost() const {
        std::lock_guard lock(mutex_);
        return cost_;
    }

private:
    struct Entry {
        std::string key;
        Value object;
        std::size_t cost;
    };
    using Position = typename std::list<Entry>::iterator;

    // Over the count, the least recently used entry leaves; over the cost, the least recently used
    // entry that has a cost (dropping free entries would not lower it).
    void evictWithinLimits() {
        while (countLimit_ && entries_.size() > countLimit_) eraseEntry(std::prev(entries_.end()));
        for (auto it = entries_.end(); costLimit_ && cost_ > costLimit_ && it != entries_.begin();) {
            --it;
            if (it->cost == 0) continue;
            auto costly = it++;
            eraseEntry(costly);
        }
    }
    void eraseEntry(Position entry) {
        cost_ -= entry->cost;
        index_.erase(entry->key);
        entries_.erase(entry);
    }

    mutable std::mutex mutex_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, Position> index_;
    std::size_t countLimit_ = 0;
    std::size_t costLimit_ = 0;
    std::size_t cost_ = 0;
};

}  // namespace kit
