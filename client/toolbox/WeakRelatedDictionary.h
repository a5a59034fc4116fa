#pragma once

#include <memory>

#include "client/core/WeakKeyTable.h"

namespace qb {

// The process-wide registry relating one live object to another, holding neither: an entry is gone
// once either object is. The first registration for a key wins while its object lives.
class WeakRelatedDictionary {
public:
    // Logs "object or key should not be nil." and stores nothing when either is missing.
    static void addObject(const std::shared_ptr<kit::Object>& object,
                          const std::shared_ptr<kit::Object>& key);
    static std::shared_ptr<kit::Object> objectForKey(const std::shared_ptr<kit::Object>& key);
    // Entries whose two objects both live.
    static std::size_t count();
    // Tests start from an empty registry.
    static void removeAllObjects();

private:
    static WeakKeyTable<std::weak_ptr<kit::Object>>& entries();
};

}  // namespace qb
