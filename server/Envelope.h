#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace demo {

// The codes the demo server answers in {"code", "data"}. 0 and 20603 (and 10104, 10306, 10307, which
// only scripted answers give) mean something to the client; the others are errors it shows as "msg".
enum EnvelopeCode : int {
    Ok = 0,
    UnknownPath = 404,
    WrongMethod = 405,
    ServerFault = 500,
    BadSignature = 10001,
    BadField = 10002,
    WrongAuthCode = 10003,
    BadBody = 10004,
    WrongState = 10005,  // the record's state does not allow the action
    SessionExpired = 20603,
};

class Envelope {
public:
    static nlohmann::json ok(nlohmann::json data);
    static nlohmann::json error(int code, std::string_view msg);
};

}  // namespace demo
