#include "client/core/JsonReader.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qb {

namespace {

using nlohmann::json;

constexpr int kDepth = 512;

// Equal and of the same kind all the way down: a signed 5 is not an unsigned 5, nor -0.0 a 0.0.
bool sameValue(const json& a, const json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !sameValue(it.value(), b.at(it.key()))) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameValue(a[i], b[i])) return false;
        return true;
    }
    if (a.is_number_float() && std::signbit(a.get<double>()) != std::signbit(b.get<double>())) return false;
    return a.is_discarded() || a == b;
}

// Every body reads to what nlohmann's own parser reads, failures included.
TEST(JsonReader, ReadsWhatNlohmannReads) {
    const std::string bodies[] = {
        R"({"code":0,"data":{"list":[{"id":"7","price":"12.50","n":3}],"total":1}})",
        // integers: signed, unsigned, past 64 bits (doubles), the signed zero
        "[0, -1, 5, 9223372036854775807, 9223372036854775808, 18446744073709551615]",
        "[18446744073709551616, -9223372036854775808, -9223372036854775809, 123456789012345678901234567890]",
        "-0",
        "[-0]",
        R"({"a":-0,"b":"-0"})",
        "[-0.0, 0.0, -0e0, 1-0]",
        // doubles: rounding, exponents, underflow, overflow (a failure)
        "[0.1, 1.7976931348623157e308, 4.9e-324, 2.2250738585072011e-308, 1E2, 1e-400, 3.14159265358979]",
        "1e400",
        "[-1.8e309]",
        "[1.]",
        "[.5]",
        "[01]",
        "[+1]",
        "[-]",
        // texts: escapes, surrogate pairs, lone surrogates (failures), NUL, raw control characters
        R"(["\u00e9\u4e2d\ud83d\ude00", "\"\\\/\b\f\n\r\t", "\u0000x"])",
        R"(["\ud800"])",
        R"(["\udc00x"])",
        R"(["\ud83d\u0041"])",
        "[\"a\tb\"]",
        "[\"a\x01\"]",
        "[\"\xff\"]",
        "[\"\xc3\"]",
        "[\"中文\"]",
        R"(["\x"])",
        // structure: twin keys, trailing commas and bytes, empty input, byte order mark, whitespace
        R"({"a":1,"a":2})",
        "[1,]",
        R"({"a":1,})",
        R"({"code":0} x)",
        "",
        "   ",
        "\xEF\xBB\xBF{\"a\":1}",
        " \t\r\n{ \"a\" : [ true , false , null ] } \n",
        std::string("{\"a\":1}\0", 8),
        "nul",
        "[true,fals]",
        "{1:2}",
        std::string(kDepth, '[') + std::string(kDepth, ']'),
        "\"" + std::string(2000, '{') + "\"",
    };
    for (const auto& body : bodies) {
        SCOPED_TRACE(json(body).dump(-1, ' ', false, json::error_handler_t::replace).substr(0, 80));
        auto read = JsonReader::parse(body, kDepth);
        auto expected = json::parse(body, nullptr, false);
        EXPECT_TRUE(sameValue(read, expected)) << read.dump() << " against " << expected.dump();
    }
}

TEST(JsonReader, RefusesBodiesNestedPastTheLimit) {
    for (const char* inner : {"1", "{\"a\":[}"}) {
        std::string deep = std::string(kDepth + 1, '[') + inner + std::string(kDepth + 1, ']');
        EXPECT_TRUE(JsonReader::parse(deep, kDepth).is_discarded());
    }
}

}  // namespace

}  // namespace qb
