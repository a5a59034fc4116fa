/*
 * Keeps one lazily made, process-wide weak-key table that maps a key object to a weak reference to
 * its related object. Adding rejects missing objects and keeps an existing live entry. Lookups
 * lock the weak reference, and counting first drops entries whose value has expired.
 */
#include "client/toolbox/WeakRelatedDictionary.h"

#include "kit/base/Log.h"

namespace qb {

WeakKeyTable<std::weak_ptr<kit::Object>>& WeakRelatedDictionary::entries() {
    static WeakKeyTable<std::weak_ptr<kit::Object>> table;
    return table;
}

void WeakRelatedDictionary::addObject(const std::shared_ptr<kit::Object>& object,
                                      const std::shared_ptr<kit::Object>& key) {
    if (!object || !key) {
        kit::log("object or key should not be nil.");
        return;
    }
    // A live entry wins here; an entry whose object has gone locks to null, falls through and is
    // overwritten.
    if (objectForKey(key)) return;
    entries().set(key, object);  // also over an entry whose object has gone
}

std::shared_ptr<kit::Object> WeakRelatedDictionary::objectForKey(const std::shared_ptr<kit::Object>& key) {
    auto* object = entries().find(key);
    return object ? object->lock() : nullptr;
}

std::size_t WeakRelatedDictionary::count() {
    entries().dropValuesIf([](const std::weak_ptr<kit::Object>& object) { return object.expired(); });
    return entries().size();
}

void WeakRelatedDictionary::removeAllObjects() {
    entries().clear();
}

}  // namespace qb
