#pragma once

#include <any>
#include <cstddef>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

namespace kit {

// An in-memory cache of any values by text key, within a count limit and a total cost limit
// (0: no limit). When a new entry passes a limit, the least recently used entries leave first (for
// the cost limit, those that have a cost).
// Thread-safe.
class MemoryCache {
public:
    std::size_t countLimit() const;
    void setCountLimit(std::size_t limit);
    std::size_t totalCostLimit() const;
    void setTotalCostLimit(std::size_t limit);

    void setObject(const std::string& key, std::any object, std::size_t cost = 0);
    // The value under the key (now the most recently used), or an empty value.
    std::any objectForKey(const std::string& key);
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();

    std::size_t count() const;
    std::size_t totalCost() const;

private:
    struct Entry {
        std::string key;
        std::any object;
        std::size_t cost;
    };
    void evictWithinLimits();
    void eraseEntry(std::list<Entry>::iterator entry);

    mutable std::mutex mutex_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::size_t countLimit_ = 0;
    std::size_t costLimit_ = 0;
    std::size_t cost_ = 0;
};

}  // namespace kit
