/*
 * Checks that header lookup ignores case and takes the first match, and that set rewrites a name
 * in place.
 */
#include "kit/net/HttpHeaders.h"

#include <gtest/gtest.h>

namespace {

TEST(HttpHeadersTest, LookupIgnoresCaseAndFindsTheFirstField) {
    kit::HttpHeaders headers{{"Content-Type", "text/html"}, {"Set-Cookie", "a=1"}, {"set-cookie", "b=2"}};
    EXPECT_EQ(headers.get("content-type"), "text/html");
    EXPECT_EQ(headers.get("SET-COOKIE"), "a=1");
    // Names must match whole, so a prefix or a longer name finds nothing.
    EXPECT_EQ(headers.get("Content-Typ"), std::nullopt);
    EXPECT_FALSE(headers.contains("Content-Type-Extra"));
}

TEST(HttpHeadersTest, SetReplacesEveryFieldOfTheNameInPlace) {
    kit::HttpHeaders headers{{"Token", "old"}, {"Uid", "1"}, {"TOKEN", "older"}};
    headers.set("token", "new");
    headers.set("Lang", "cn");
    using Fields = std::vector<kit::HttpHeaders::Field>;
    // The first "Token" keeps its spelling and position with the new value, the later "TOKEN" is
    // dropped, and a name not present is appended at the end.
    EXPECT_EQ(headers.fields(), (Fields{{"Token", "new"}, {"Uid", "1"}, {"Lang", "cn"}}));
}

}  // namespace
