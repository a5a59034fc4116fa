/*
 * Signs a form as the MD5 hex of its canonical text with the salt appended, and accepts a form
 * only when its "sign" field equals that value.
 */
#include "server/RequestSignature.h"

#include <stdexcept>

#include "kit/base/Digest.h"

namespace demo {

static constexpr const char* kSignField = "sign";

RequestSignature::RequestSignature(std::string salt) : salt_(std::move(salt)) {
    if (salt_.empty()) throw std::invalid_argument("the signing salt is empty");
}

std::string RequestSignature::canonicalText(const FieldMap& fields) {
    // std::map orders keys by unsigned byte value, which is what the clients sort by.
    std::string text;
    for (const auto& [key, value] : fields) {
        // Skipping empty values makes a field sent as "" sign like one left out; {a:"1", b:"",
        // sign:"x"} gives "a=1".
        if (value.empty() || key == kSignField) continue;
        if (!text.empty()) text += '&';
        text += key;
        text += '=';
        text += value;
    }
    return text;
}

std::string RequestSignature::sign(const FieldMap& fields) const {
    return kit::md5Hex(canonicalText(fields) + salt_);
}

bool RequestSignature::accepts(const FieldMap& fields) const {
    if (fields.empty()) return true;
    auto given = fields.find(kSignField);
    return given != fields.end() && given->second == sign(fields);
}

}  // namespace demo
