#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "client/core/ServerValue.h"

namespace qb {

// Fills the text fields of a list record from a server dictionary: each key goes to the field of the
// same name as text, null values are skipped, keys without a field and non-dictionaries are ignored.
template <typename Record>
void fillTextFields(Record& record, const nlohmann::json& dictionary,
                    std::initializer_list<std::pair<const char*, std::string Record::*>> fields) {
    if (!dictionary.is_object()) return;
    for (auto& [key, field] : fields) {
        auto& value = ServerValue::member(dictionary, key);
        if (!value.is_null()) record.*field = ServerValue::text(value);
    }
}

}  // namespace qb
