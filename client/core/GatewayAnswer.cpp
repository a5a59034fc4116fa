#include "client/core/GatewayAnswer.h"

#include <algorithm>

#include "client/core/ServerValue.h"

namespace qb {

namespace {

// The deepest nesting of brackets outside texts, counted without parsing.
int nestingDepth(const std::string& bytes) {
    int depth = 0, deepest = 0;
    bool inText = false, escaped = false;
    for (char c : bytes) {
        if (inText) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

GatewayAnswer::Kind kindOf(long long code, bool hasData) {
    using Kind = GatewayAnswer::Kind;
    switch (code) {
        case 0:
            return hasData ? Kind::Payload : Kind::Empty;
        case 20603:
        case 10306:
        case 10307:
            return Kind::SessionExpired;
        case 10104:
            return Kind::UpdateRequired;
        default:
            return Kind::Refused;
    }
}

}  // namespace

GatewayAnswer GatewayAnswer::unwrap(const std::string& bytes) {
    if (nestingDepth(bytes) > kMaxDepth) return {};
    auto answer = nlohmann::json::parse(bytes, nullptr, false);
    if (answer.is_discarded()) return {};
    bool hasData = answer.is_object() && answer.contains("data");
    auto code = ServerValue::integer(ServerValue::member(answer, "code"));
    // Moved out, not copied: the answer is dropped here, and a list of shops is worth not copying.
    return {kindOf(code, hasData), hasData ? std::move(answer.at("data")) : nlohmann::json()};
}

}  // namespace qb
