/*
 * Percent decoding turns a percent followed by exactly two hex digits, of either case, into that
 * byte. Plus becomes a space, and every other percent is kept as written. parse applies this to
 * query keys and values alike.
 */
#include "kit/services/UrlQuery.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

TEST(UrlQueryTest, DecodesTwoDigitEscapesAndKeepsEveryOtherPercent) {
    struct Case {
        const char* text;
        std::string decoded;
    };
    const Case cases[] = {
        {"%E4%BD%A0%e5%a5%bd", "你好"},
        {"a+b%2Bc%20d", "a b+c d"},
        {"%00", std::string(1, '\0')},  // an escaped NUL is still a NUL
        {"%zz", "%zz"},
        {"%4z%z4", "%4z%z4"},
        {"%+1%-1% 1", "% 1%-1% 1"},  // no sign or blank counts as a digit
        {"100%", "100%"},
        {"%4", "%4"},
        {"%%41", "%A"},
    };
    for (const auto& [text, decoded] : cases) EXPECT_EQ(UrlQuery::percentDecoded(text), decoded) << text;
}

TEST(UrlQueryTest, ABadEscapeInAQueryStaysInItsValue) {
    auto query = UrlQuery::parse("AlipayQuimbrel://safepay/?memo=%zz%E5%A5%BD&k%zz=1");
    EXPECT_EQ(query.scheme, "AlipayQuimbrel");
    EXPECT_EQ(query.host, "safepay");
    EXPECT_EQ(query.value("memo"), "%zz好");
    EXPECT_EQ(query.value("k%zz"), "1");
}

}  // namespace
}  // namespace kit
