#include "client/core/GatewayAnswer.h"

#include "client/core/JsonReader.h"
#include "client/core/ServerValue.h"

namespace qb {

namespace {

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
    auto answer = JsonReader::parse(bytes, kMaxDepth);
    if (answer.is_discarded()) return {};
    bool hasData = answer.is_object() && answer.contains("data");
    auto code = ServerValue::integer(ServerValue::member(answer, "code"));
    // Moved out, not copied: the answer is dropped here, and a list of shops is worth not copying.
    return {kindOf(code, hasData), hasData ? std::move(answer.at("data")) : nlohmann::json()};
}

}  // namespace qb
