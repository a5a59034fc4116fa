/*
 * Keeps a process-wide map from names to weak references and hands back the live object or null;
 * the free functions forward to the static members.
 */
#include "client/core/WeakDictionary.h"

#include "kit/base/Log.h"

namespace qb {

std::map<std::string, std::weak_ptr<kit::Object>>& WeakDictionary::entries() {
    static std::map<std::string, std::weak_ptr<kit::Object>> map;
    return map;
}

void WeakDictionary::addObject(const std::shared_ptr<kit::Object>& object, const std::string& key) {
    // Null objects and empty keys are logged and ignored.
    if (!object || key.empty()) {
        kit::log("object or key should not be nil.");
        return;
    }
    auto& slot = entries()[key];
    // A live entry keeps its name: registering another object under it is ignored until the first
    // object dies.
    if (!slot.expired()) return;
    slot = object;
}

std::shared_ptr<kit::Object> WeakDictionary::objectForKey(const std::string& key) {
    auto it = entries().find(key);
    return it == entries().end() ? nullptr : it->second.lock();
}

void WeakDictionary::removeAllObjects() {
    entries().clear();
}

void storeToWeakDictionaryWithKey(const std::shared_ptr<kit::Object>& object, const std::string& key) {
    WeakDictionary::addObject(object, key);
}

std::shared_ptr<kit::Object> recoverFromWeakDictionary(const std::string& key) {
    return WeakDictionary::objectForKey(key);
}

}  // namespace qb
