#pragma once

#include <string_view>

#include "client/data/AnswerValue.h"

namespace qb {

// One answer body of the gateway, read without acting on it: the envelope's code sorted by what the
// app does about it, and a view of the envelope's "data". Pure, so that hostile bodies can be thrown
// at it.
struct GatewayAnswer {
    enum class Kind {
        Unreadable,      // not JSON, or nested deeper than kMaxDepth
        Payload,         // code 0 with a "data" member
        Empty,           // code 0 without one
        SessionExpired,  // the session's token is no longer valid
        UpdateRequired,  // "data" has the message and the store address
        Refused,         // any other code; "data" may have a message to show
    };

    static GatewayAnswer unwrap(std::string_view bytes);

    // Answers nested deeper than this are treated as unreadable, so a hostile body can neither
    // exhaust the stack nor stall the main thread.
    static constexpr int kMaxDepth = 512;

    // The text of "data"'s "msg", empty when it has none.
    std::string message() const { return data["msg"].isNonEmptyText() ? data["msg"].text() : std::string(); }

    Kind kind = Kind::Unreadable;
    long long code = 0;
    AnswerDocument document;  // what `data` looks into
    AnswerValue data;
};

}  // namespace qb
