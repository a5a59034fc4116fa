/*
 * Feeds GatewayAnswer::unwrap a table of raw response bodies and checks which kind each is sorted
 * into and, where given, the data it carries. The table covers numeric and text codes, a missing
 * code or data, session and update codes, malformed or trailing input, and nesting right at and
 * just past kMaxDepth.
 */
#include "client/data/GatewayAnswer.h"

#include <gtest/gtest.h>

namespace qb {

namespace {

using Kind = GatewayAnswer::Kind;
using nlohmann::json;

// Builds depth opening brackets followed by as many closing ones; for example, nested(3) is
// "[[[]]]", an array nested three deep.
std::string nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(GatewayAnswer, SortsBodiesByWhatTheAppDoesAboutThem) {
    struct Case {
        std::string body;
        Kind kind;
        json data;
    };
    const Case cases[] = {
        {R"({"code":0,"data":{"a":1}})", Kind::Payload, {{"a", 1}}},
        {R"({"code":"0","data":null})", Kind::Payload, nullptr},
        {R"({"data":[1]})", Kind::Payload, json::array({1})},
        {R"({"code":0})", Kind::Empty, nullptr},
        {R"([{"code":0,"data":1}])", Kind::Empty, nullptr},
        {R"({"code":20603})", Kind::SessionExpired, nullptr},
        {R"({"code":"10306"})", Kind::SessionExpired, nullptr},
        {R"({"code":10307.9})", Kind::SessionExpired, nullptr},
        {R"({"code":10104,"data":{"msg":"更新"}})", Kind::UpdateRequired, {{"msg", "更新"}}},
        {R"({"code":40001,"data":{"msg":"库存不足"}})", Kind::Refused, {{"msg", "库存不足"}}},
        {R"({"code":1e400})", Kind::Unreadable, nullptr},
        {"<html>oops</html>", Kind::Unreadable, nullptr},
        {R"({"code":0,"data":1} trailing)", Kind::Unreadable, nullptr},
        {"", Kind::Unreadable, nullptr},
        {"{\"code\":0,\"data\":" + nested(GatewayAnswer::kMaxDepth - 1) + "}", Kind::Payload, nullptr},
        {"{\"code\":0,\"data\":" + nested(GatewayAnswer::kMaxDepth) + "}", Kind::Unreadable, nullptr},
        // Brackets inside texts do not count toward the depth.
        {"{\"code\":0,\"data\":\"" + std::string(1000, '[') + "\"}", Kind::Payload, std::string(1000, '[')},
    };
    for (const auto& c : cases) {
        // Only the first 60 characters are traced, so long bodies stay readable in the failure
        // output.
        SCOPED_TRACE(c.body.substr(0, 60));
        auto answer = GatewayAnswer::unwrap(c.body);
        EXPECT_EQ(answer.kind, c.kind);
        // A null expected value means the data goes unchecked, so the data-null and error cases
        // test only the kind.
        if (!c.data.is_null()) {
            EXPECT_EQ(answer.data.toJson(), c.data);
        }
    }
}

}  // namespace

}  // namespace qb
