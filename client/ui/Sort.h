#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "kit/base/Log.h"

namespace qb {

// The first occurrence of each element, in order; the result goes to the debug log.
template <typename T>
std::vector<T> removeTheSame(const std::vector<T>& list) {
    std::vector<T> unique;
    for (const T& element : list)
        if (std::find(unique.begin(), unique.end(), element) == unique.end()) unique.push_back(element);
    if constexpr (requires(std::ostream & out, const T& e) { out << e; }) {
        std::ostringstream text;
        text << "(";
        for (std::size_t i = 0; i < unique.size(); ++i) text << (i ? ", " : "") << unique[i];
        text << ")";
        kit::log(text.str());
    }
    return unique;
}

// Calls the block with each element and its index until it sets `stop`.
template <typename T>
void each(const std::vector<T>& list,
          const std::function<void(const T&, std::size_t index, bool& stop)>& block) {
    bool stop = false;
    for (std::size_t i = 0; i < list.size() && !stop; ++i) block(list[i], i, stop);
}

// The element at the index, or none out of range.
template <typename T>
std::optional<T> objectAt(const std::vector<T>& list, std::size_t index) {
    if (index >= list.size()) return std::nullopt;
    return list[index];
}

// Calls the block with each key and value of a JSON dictionary, in key order, until it sets `stop`.
void each(const nlohmann::json& dictionary,
          const std::function<void(const std::string& key, const nlohmann::json& value, bool& stop)>& block);

enum class KeyOrder { Ascending, Descending };
// The keys of a JSON dictionary sorted as texts (byte order).
std::vector<std::string> sortedStringKeysWithAscending(const nlohmann::json& dictionary, KeyOrder order);

// A list of JSON records sorted by the value at a dotted key path; always ascending.
nlohmann::json sortedWithKeyPath(const nlohmann::json& list, const std::string& keyPath, bool ascending);

}  // namespace qb
