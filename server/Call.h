#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "server/ReceivedRequest.h"

namespace demo {

// A refusal that a handler raises anywhere; the server answers it as an error envelope.
class CallError : public std::runtime_error {
public:
    CallError(int code, const std::string& msg) : std::runtime_error(msg), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// What a route handler sees: the request and the caller's user id, which is empty when the
// headers name no open session (never on paths that need a login). A handler reads the form through
// it, so that what it reads can be told (to a test that checks the keys a client sends).
struct Call {
    const ReceivedRequest& request;
    std::string userId;
    // Told the name of each field the handler reads; nothing by default.
    std::function<void(const std::string& name)> fieldRead{};

    std::string field(const std::string& name) const;
    // The field's value; a missing or empty one refuses the call with BadField.
    std::string requiredField(const std::string& name) const;
    bool hasField(const std::string& name) const;
    // Every field, for a handler that keeps the whole form.
    const FieldMap& allFields() const;
    // A path of this server ("/pic/shop_101.png") as a full address, through the host the caller
    // reached; other texts come back unchanged.
    std::string siteAddress(const std::string& path) const;
};

// The record id a text names, written as the server writes ids (digits, no leading zero); nothing for
// any other text, which then names no record.
std::optional<long long> recordIdIn(const std::string& text);

}  // namespace demo
