#include "client/ui/Sort.h"

#include <nlohmann/json.hpp>

namespace qb {

namespace {

nlohmann::json valueAt(const nlohmann::json& record, const std::string& keyPath) {
    const nlohmann::json* value = &record;
    std::istringstream parts(keyPath);
    for (std::string key; std::getline(parts, key, '.');) {
        if (!value->is_object() || !value->contains(key)) return nullptr;
        value = &(*value)[key];
    }
    return *value;
}

}  // namespace

nlohmann::json sortedWithKeyPath(const nlohmann::json& list, const std::string& keyPath, bool) {
    if (!list.is_array()) return list;
    nlohmann::json sorted = list;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const nlohmann::json& a, const nlohmann::json& b) {
        return valueAt(a, keyPath) < valueAt(b, keyPath);
    });
    return sorted;
}

}  // namespace qb
