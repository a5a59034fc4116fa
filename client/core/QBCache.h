#pragma once

#include "kit/base/MemoryCache.h"

namespace qb {

// The run's shared in-memory cache of the city and area lists: 100 entries, 5 MiB of cost (entries
// stored without a cost only count against the entry limit).
class QBCache {
public:
    static kit::MemoryCache& sharedInstance();

    static constexpr std::size_t kCountLimit = 100;
    static constexpr std::size_t kTotalCostLimit = std::size_t{5} * 1024 * 1024;
};

}  // namespace qb
