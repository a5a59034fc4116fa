/*
 * Implements a least-recently-used cache of std::any values by text key, bounded by entry count
 * and by total cost. A list keeps entries with the most recently used first, and an unordered map
 * points each key at its list node, so lookup, moving to the front and removal need no search.
 * cost_ holds the sum of the entries' costs. Each public method takes the mutex, and each change
 * that can pass a limit ends in evictWithinLimits, which evicts from the list's tail.
 */
#include "kit/base/MemoryCache.h"

namespace kit {

std::size_t MemoryCache::countLimit() const {
    std::lock_guard lock(mutex_);
    return countLimit_;
}

void MemoryCache::setCountLimit(std::size_t limit) {
    std::lock_guard lock(mutex_);
    countLimit_ = limit;
    evictWithinLimits();
}

std::size_t MemoryCache::totalCostLimit() const {
    std::lock_guard lock(mutex_);
    return costLimit_;
}

void MemoryCache::setTotalCostLimit(std::size_t limit) {
    std::lock_guard lock(mutex_);
    costLimit_ = limit;
    evictWithinLimits();
}

void MemoryCache::setObject(const std::string& key, std::any object, std::size_t cost) {
    std::lock_guard lock(mutex_);
    // Replacing a key removes the old entry first, so its cost leaves the total and the new value
    // starts as the most recently used.
    if (auto it = index_.find(key); it != index_.end()) eraseEntry(it->second);
    entries_.push_front({key, std::move(object), cost});
    index_[key] = entries_.begin();
    cost_ += cost;
    // The new entry can be evicted too: with a cost limit of 10, an entry of cost 15 leaves once
    // the older costly entries are gone.
    evictWithinLimits();
}

std::any MemoryCache::objectForKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    auto it = index_.find(key);
    if (it == index_.end()) return {};
    // splice relinks the node at the front without copying it, so the iterator stored in the map
    // stays valid.
    entries_.splice(entries_.begin(), entries_, it->second);
    // The stored std::any is returned as a copy, and a missing key gives an empty any.
    return it->second->object;
}

void MemoryCache::removeObjectForKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (auto it = index_.find(key); it != index_.end()) eraseEntry(it->second);
}

void MemoryCache::removeAllObjects() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    index_.clear();
    cost_ = 0;
}

std::size_t MemoryCache::count() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

std::size_t MemoryCache::totalCost() const {
    std::lock_guard lock(mutex_);
    return cost_;
}

// Over the count, the least recently used entry leaves; over the cost, the least recently used
// entry that has a cost (dropping free entries would not lower it).
void MemoryCache::evictWithinLimits() {
    while (countLimit_ && entries_.size() > countLimit_) eraseEntry(std::prev(entries_.end()));
    // Walking from the tail, free entries are skipped, and a costly one is erased only after the
    // iterator has moved past it. With a limit of 10 and costs 6, 0, 8 from front to back, the 8
    // goes and the 0 stays, leaving a total of 6.
    for (auto it = entries_.end(); costLimit_ && cost_ > costLimit_ && it != entries_.begin();) {
        --it;
        if (it->cost == 0) continue;
        auto costly = it++;
        eraseEntry(costly);
    }
}

void MemoryCache::eraseEntry(std::list<Entry>::iterator entry) {
    // The key is read from the node to erase the map entry before the node itself is destroyed.
    cost_ -= entry->cost;
    index_.erase(entry->key);
    entries_.erase(entry);
}

}  // namespace kit
