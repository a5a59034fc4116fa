/*
 * Returns one cache for the whole run, applying its count and cost limits once, on the first call.
 */
#include "client/core/QBCache.h"

namespace qb {

kit::MemoryCache& QBCache::sharedInstance() {
    static kit::MemoryCache cache;
    static const bool kLimited = [] {
        cache.setCountLimit(kCountLimit);
        cache.setTotalCostLimit(kTotalCostLimit);
        return true;
    }();
    (void)kLimited;
    return cache;
}

}  // namespace qb
