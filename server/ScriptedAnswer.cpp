/*
 * Factories for scripted answers: each sets its kind and only the members that kind reads, leaving
 * the rest at their defaults (status 200, no delay).
 */
#include "server/ScriptedAnswer.h"

#include "server/Envelope.h"

namespace demo {

ScriptedAnswer ScriptedAnswer::withEnvelope(int code, nlohmann::json data) {
    // Unlike withError, data goes in as given, with no "msg" wrapper.
    return {.kind = Kind::Envelope, .envelope = {{"code", code}, {"data", std::move(data)}}};
}

ScriptedAnswer ScriptedAnswer::withError(int code, const std::string& msg) {
    return {.kind = Kind::Envelope, .envelope = Envelope::error(code, msg)};
}

ScriptedAnswer ScriptedAnswer::withRawBody(std::string body) {
    return {.kind = Kind::RawBody, .body = std::move(body)};
}

ScriptedAnswer ScriptedAnswer::withStatus(int status, std::string body) {
    return {.kind = Kind::HttpStatus, .body = std::move(body), .status = status};
}

ScriptedAnswer ScriptedAnswer::droppingConnection() {
    return {.kind = Kind::DropConnection};
}

ScriptedAnswer ScriptedAnswer::losingAnswer() {
    return {.kind = Kind::LoseAnswer};
}

ScriptedAnswer ScriptedAnswer::delayedBy(std::chrono::milliseconds delay) {
    // Kind stays Normal: the path's own answer, given late.
    return {.delay = delay};
}

ScriptedAnswer ScriptedAnswer::after(std::chrono::milliseconds wait) const {
    // Copies every member and replaces only the delay, so delayedBy(x).after(y) waits y.
    auto later = *this;
    later.delay = wait;
    return later;
}

}  // namespace demo
