#pragma once

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

namespace demo {

// An answer that a test puts in place of what a path would answer on its own.
struct ScriptedAnswer {
    enum class Kind {
        Normal,          // the path's own answer (with delay: a late answer)
        Envelope,        // this {"code", "data"} object
        RawBody,         // these bytes, HTTP 200, as JSON content type
        HttpStatus,      // this HTTP status with an optional body
        DropConnection,  // the connection closes before a complete answer, the work undone
        LoseAnswer,      // the path's own work is done, then the connection closes before its answer
    };

    Kind kind = Kind::Normal;
    nlohmann::json envelope{};
    std::string body{};
    int status = 200;
    std::chrono::milliseconds delay{0};

    static ScriptedAnswer withEnvelope(int code, nlohmann::json data);
    // An error envelope: {"code": code, "data": {"msg": msg}}.
    static ScriptedAnswer withError(int code, const std::string& msg);
    static ScriptedAnswer withRawBody(std::string body);
    static ScriptedAnswer withStatus(int status, std::string body = {});
    static ScriptedAnswer droppingConnection();
    // The server does what was asked and the answer is lost on the way: the client cannot tell
    // whether anything happened.
    static ScriptedAnswer losingAnswer();
    static ScriptedAnswer delayedBy(std::chrono::milliseconds delay);

    // The same answer, given only after the delay.
    ScriptedAnswer after(std::chrono::milliseconds wait) const;
};

}  // namespace demo
