/*
 * Reads request fields for a handler, telling the optional fieldRead observer each name before the
 * lookup, and turns site paths and id texts into full addresses and record ids.
 */
#include "server/Call.h"

#include <charconv>

#include "server/Envelope.h"

namespace demo {

std::string Call::field(const std::string& name) const {
    if (fieldRead) fieldRead(name);
    return request.field(name);
}

std::string Call::requiredField(const std::string& name) const {
    auto value = field(name);
    // An empty value counts as missing, so a field sent blank is refused the same way as an absent
    // one.
    if (value.empty()) throw CallError(EnvelopeCode::BadField, "缺少参数：" + name);
    return value;
}

bool Call::hasField(const std::string& name) const {
    if (fieldRead) fieldRead(name);
    return request.hasField(name);
}

const FieldMap& Call::allFields() const {
    if (fieldRead)
        for (const auto& [name, value] : request.fields) fieldRead(name);
    return request.fields;
}

std::string Call::siteAddress(const std::string& path) const {
    auto host = request.header("Host");
    if (!path.starts_with("/") || host.empty()) return path;
    return "http://" + host + path;
}

std::optional<long long> recordIdIn(const std::string& text) {
    long long id = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The round trip through to_string rejects texts that from_chars alone accepts; e.g. "007"
    // parses to 7 but prints "7", and "-0" prints "0".
    if (error != std::errc() || end != text.data() + text.size() || std::to_string(id) != text)
        return std::nullopt;
    return id;
}

}  // namespace demo
