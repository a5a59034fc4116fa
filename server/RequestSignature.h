#pragma once

#include <string>

#include "server/ReceivedRequest.h"

namespace demo {

// The "sign" field of a form: MD5 (lower-case hex) of the canonical text of the other fields followed
// by the shared salt. The server checks what arrives, so a client that signs wrongly is refused.
class RequestSignature {
public:
    explicit RequestSignature(std::string salt);

    // Fields with an empty value are left out; keys sorted by byte order; "key=value" joined by "&".
    // A "sign" field is never part of it.
    static std::string canonicalText(const FieldMap& fields);

    std::string sign(const FieldMap& fields) const;
    // A form without fields needs no "sign"; any other form must carry the right one.
    [[nodiscard]] bool accepts(const FieldMap& fields) const;

    const std::string& salt() const { return salt_; }

private:
    std::string salt_;
};

}  // namespace demo
