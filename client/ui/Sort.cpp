/*
 * Helpers over JSON values: walking a dictionary until the block sets stop, listing its keys in
 * byte order, and stably sorting an array of records by a dotted key path that valueAt resolves.
 */
#include "client/ui/Sort.h"

#include <nlohmann/json.hpp>

namespace qb {

namespace {

// Follows the path one key at a time, so "a.b" on {"a":{"b":3}} yields 3; a step into a non-object
// or an absent key yields null rather than throwing.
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

void each(const nlohmann::json& dictionary,
          const std::function<void(const std::string& key, const nlohmann::json& value, bool& stop)>& block) {
    if (!dictionary.is_object()) return;
    bool stop = false;
    for (auto it = dictionary.begin(); it != dictionary.end() && !stop; ++it)
        block(it.key(), it.value(), stop);
}

std::vector<std::string> sortedStringKeysWithAscending(const nlohmann::json& dictionary, KeyOrder order) {
    std::vector<std::string> keys;
    if (dictionary.is_object())
        for (const auto& item : dictionary.items()) keys.push_back(item.key());
    std::ranges::sort(keys);
    if (order == KeyOrder::Descending) std::ranges::reverse(keys);
    return keys;
}

nlohmann::json sortedWithKeyPath(const nlohmann::json& list, const std::string& keyPath, bool) {
    if (!list.is_array()) return list;
    nlohmann::json sorted = list;
    // Stable, so records whose values compare equal, including two that both lack the path, keep
    // their input order.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const nlohmann::json& a, const nlohmann::json& b) {
        return valueAt(a, keyPath) < valueAt(b, keyPath);
    });
    return sorted;
}

}  // namespace qb
