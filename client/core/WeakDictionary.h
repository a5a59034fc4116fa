#pragma once

#include <map>
#include <memory>
#include <string>

#include "kit/base/Object.h"

namespace qb {

// The process-wide registry: a name to a live object, without keeping the object alive. The first
// registration of a name wins while its object lives.
class WeakDictionary {
public:
    static void addObject(const std::shared_ptr<kit::Object>& object, const std::string& key);
    static std::shared_ptr<kit::Object> objectForKey(const std::string& key);

    template <typename T>
    static std::shared_ptr<T> objectForKey(const std::string& key) {
        return std::dynamic_pointer_cast<T>(objectForKey(key));
    }

    // Tests start from an empty registry.
    static void removeAllObjects();

private:
    static std::map<std::string, std::weak_ptr<kit::Object>>& entries();
};

// Every object can register itself.
void storeToWeakDictionaryWithKey(const std::shared_ptr<kit::Object>& object, const std::string& key);
// The live object registered under the text `key`, or none.
std::shared_ptr<kit::Object> recoverFromWeakDictionary(const std::string& key);

}  // namespace qb
