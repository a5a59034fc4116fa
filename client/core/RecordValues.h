#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/core/RecordReader.h"
#include "client/core/ServerValue.h"

namespace qb {

// Fills the fields of a record that keeps every value as the answer carries it (text, number, object
// or list): each key goes to the field of the same name, keys without a field and non-dictionaries
// are ignored. Readers go through ServerValue, so a number and a numeric text read alike.
template <typename Record>
void fillJsonFields(Record& record, const nlohmann::json& dictionary,
                    std::initializer_list<std::pair<const char*, nlohmann::json Record::*>> fields,
                    NullValue nulls = NullValue::Skip) {
    if (!dictionary.is_object()) return;
    for (auto& [key, field] : fields) {
        auto found = dictionary.find(key);
        if (found == dictionary.end()) continue;
        if (!found->is_null())
            record.*field = *found;
        else if (nulls == NullValue::EmptyText)
            record.*field = "";
    }
}

// A nested list of an answer as records, in the same order; none when the value is not a list.
template <typename Record>
std::optional<std::vector<std::shared_ptr<Record>>> recordsOf(const nlohmann::json& value) {
    if (!value.is_array()) return std::nullopt;
    std::vector<std::shared_ptr<Record>> records;
    records.reserve(value.size());
    for (const auto& element : value) records.push_back(Record::initWithDictionary(element));
    return records;
}

}  // namespace qb
