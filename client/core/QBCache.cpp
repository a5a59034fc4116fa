#include "client/core/QBCache.h"

namespace qb {

kit::MemoryCache& QBCache::sharedInstance() {
    static kit::MemoryCache cache;
    static const bool limited = [] {
        cache.setCountLimit(kCountLimit);
        cache.setTotalCostLimit(kTotalCostLimit);
        return true;
    }();
    (void)limited;
    return cache;
}

}  // namespace qb
