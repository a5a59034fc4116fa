#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "client/data/CheckedInteger.h"

namespace qb {

// How every record reads the values of a server answer. Answers mix numbers and numeric texts for
// the same field, so values are read by what they mean rather than by their JSON type.
struct ServerValue {
    // An optional sign and the leading decimal digits of the value's text; a number is cut toward
    // zero. Missing, null or unreadable values read as 0; one beyond the range is held at its end.
    static long long integer(const nlohmann::json& value);
    // integer(), but a value beyond the range of long long is unreadable rather than held at its
    // end: for counts, which are summed.
    [[nodiscard]] static CheckedInteger checkedInteger(const nlohmann::json& value);
    // integer() held within the range of int, for what the platform keeps as an int (a view's tag):
    // a value beyond it stands at its end rather than wrapping around to another number.
    static int clampedInt(const nlohmann::json& value);
    // The leading decimal number of the value's text; 0 when there is none.
    static double decimal(const nlohmann::json& value);
    // decimal() in single precision, as the cart bars keep money; 0 for a number beyond that
    // precision's range, which is no price.
    static float singleDecimal(const nlohmann::json& value);
    // A text as it is, a number in its shortest decimal form, a boolean as "1"/"0"; anything else "".
    static std::string text(const nlohmann::json& value);
    // A JSON text of at least one character (a number does not count).
    static bool isNonEmptyText(const nlohmann::json& value);

    // The member `key` of an object, or null when `object` is not an object or lacks it.
    static const nlohmann::json& member(const nlohmann::json& object, const std::string& key);
};

}  // namespace qb
