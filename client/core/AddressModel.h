#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "kit/base/Object.h"

namespace qb {

// One delivery address of the customer. Every field is text; a field the server left out or sent
// as null stays unset, which pages read as the empty text.
class AddressModel : public kit::Object {
public:
    using Field = std::optional<std::string>;

    // Fills the record from a server dictionary, then marks it default exactly when it is the
    // session's current delivery address (compared by the integer value of `addressid`).
    static std::shared_ptr<AddressModel> initWithDictionary(const nlohmann::json& dictionary);

    // The filling setter: null is skipped, "default" goes to `default_add`, unknown keys are ignored.
    void setValue(const nlohmann::json& value, const std::string& key);

    // The field's text, empty when unset.
    static std::string textOf(const Field& field) { return field.value_or(""); }

    Field phone;
    Field provinceid;
    Field userid;
    Field default_add;
    Field cityname;
    Field addressid;
    Field address;
    Field cityid;
    Field username;
    Field areaid;
    Field provincename;
    Field areaname;
    Field district;
    Field lat;
    Field lng;

private:
    Field* fieldNamed(const std::string& key);
};

}  // namespace qb
