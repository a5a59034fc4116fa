#include "kit/base/Md5.h"

#include <gtest/gtest.h>

namespace {

TEST(Md5Test, KnownDigests) {
    EXPECT_EQ(kit::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(kit::md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(kit::md5Hex("中文"), "a7bac2239fcdcb3a067903d8077c4a07");
    EXPECT_EQ(kit::md5Hex(std::string("a\0b", 3)), "70350f6027bce3713f6b76473084309b");
}

}  // namespace
