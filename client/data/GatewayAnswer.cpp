/*
 * Parses a gateway body with a depth limit and sorts its envelope code into a Kind. The returned
 * struct keeps the parsed document alive alongside the `data` view that looks into it.
 */
#include "client/data/GatewayAnswer.h"

namespace qb {

namespace {

GatewayAnswer::Kind kindOf(long long code, bool hasData) {
    using Kind = GatewayAnswer::Kind;
    switch (code) {
        case 0:
            // Code 0 depends on whether "data" was present at all, even as null.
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

GatewayAnswer GatewayAnswer::unwrap(std::string_view bytes) {
    GatewayAnswer answer;
    answer.document = AnswerDocument::parse(bytes, kMaxDepth);
    // Kind stays Unreadable and code stays 0.
    if (!answer.document.isReadable()) return answer;
    auto root = answer.document.root();
    bool hasData = false;
    root.forEachMember([&](std::string_view key, const AnswerValue& value) {
        // A body without "code" keeps code 0, so {"data":…} alone counts as a payload.
        if (key == "code") answer.code = value.integer();
        if (key == "data") answer.data = value, hasData = true;
    });
    answer.kind = kindOf(answer.code, hasData);
    return answer;
}

}  // namespace qb
