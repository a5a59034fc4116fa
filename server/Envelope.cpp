/*
 * Builds the {"code", "data"} reply: ok() wraps the data as given, error() puts the message under
 * "data"."msg".
 */
#include "server/Envelope.h"

#include <nlohmann/json.hpp>

namespace demo {

nlohmann::json Envelope::ok(nlohmann::json data) {
    return {{"code", EnvelopeCode::Ok}, {"data", std::move(data)}};
}

nlohmann::json Envelope::error(int code, std::string_view msg) {
    return {{"code", code}, {"data", {{"msg", msg}}}};
}

}  // namespace demo
