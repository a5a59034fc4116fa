#pragma once

#include <string>

#include "client/core/RecordReader.h"

namespace qb {

// The answer of a call that only says how it went: its "msg", "ok" when the server did it.
struct ServerMessage {
    std::string msg;

    bool isOk() const { return msg == "ok"; }

    static const RecordFields<ServerMessage> kFields;
};

}  // namespace qb
