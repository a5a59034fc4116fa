#pragma once

#include <cstddef>

#include "kit/base/MemoryCache.h"

namespace qb {

// The run's shared in-memory cache of the city and area lists: 100 entries, 5 MiB of cost (entries
// stored without a cost only count against the entry limit). Its values are of the one kind its user
// names (the city list page keeps both lists as one variant), so they read back as what was stored.
class QBCache {
public:
    static constexpr std::size_t kCountLimit = 100;
    static constexpr std::size_t kTotalCostLimit = std::size_t{5} * 1024 * 1024;

    template <typename Value>
    static kit::MemoryCache<Value>& sharedInstance() {
        static kit::MemoryCache<Value> cache(kCountLimit, kTotalCostLimit);
        return cache;
    }
};

}  // namespace qb
