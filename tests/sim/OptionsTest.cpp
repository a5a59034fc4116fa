/*
 * Checks sim::parseOptions in three ways: with no arguments, with every option set, and with
 * malformed lists. Each call returns a result that is either ok and holds the options, or an error
 * whose message must not be empty.
 */
#include "sim/Options.h"

#include <gtest/gtest.h>

namespace {

TEST(Options, DefaultsAreAPhoneScreenWithEmbeddedServer) {
    auto result = sim::parseOptions({});
    ASSERT_TRUE(result.ok()) << result.error().message;
    const auto& o = result.value();
    EXPECT_EQ(o.screenSize, (kit::Size{375, 667}));
    EXPECT_FALSE(o.scale) << "a window chooses the scale that fits its display";
    EXPECT_EQ(o.pixelScale(), 2) << "the host draws at 2 without a window";
    EXPECT_TRUE(o.serverUrl.empty());
    EXPECT_TRUE(o.appDelegate.empty());
    EXPECT_FALSE(o.virtualClock);
    EXPECT_FALSE(o.window);
}

TEST(Options, ReadsEveryOption) {
    auto result = sim::parseOptions({"--app", "GalleryAppDelegate", "--size", "320x568", "--scale", "3",
                                     "--server", "http://127.0.0.1:9000", "--home", "/tmp/h",
                                     "--virtual-clock", "--script", "s.txt", "--window"});
    ASSERT_TRUE(result.ok()) << result.error().message;
    const auto& o = result.value();
    EXPECT_EQ(o.appDelegate, "GalleryAppDelegate");
    EXPECT_EQ(o.screenSize, (kit::Size{320, 568}));
    EXPECT_EQ(o.scale, 3);
    EXPECT_EQ(o.serverUrl, "http://127.0.0.1:9000");
    EXPECT_EQ(o.home, "/tmp/h");
    EXPECT_TRUE(o.virtualClock);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_TRUE(o.window);
}

TEST(Options, RefusesBadInput) {
    // The cases cover a flag with no value, a zero or non-numeric scale, and a size with one part,
    // three parts, a zero width or letters. They also cover a flag the parser does not know.
    const std::vector<std::vector<std::string>> cases = {
        {"--size", "375"}, {"--size", "0x667"}, {"--size", "axb"},
        {"--scale", "0"},  {"--scale", "two"},  {"--scale"},
        {"--app"},         {"--frobnicate"},    {"--size", "375x667x2"},
    };
    for (const auto& arguments : cases) {
        auto result = sim::parseOptions(arguments);
        // Each case starts with the flag under test, so front() tells which case failed.
        ASSERT_FALSE(result.ok()) << arguments.front();
        EXPECT_FALSE(result.error().message.empty()) << arguments.front();
    }
}

}  // namespace
