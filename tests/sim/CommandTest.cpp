/*
 * Checks that Command::parse splits a line into its first word as the name and the rest as the
 * text, counting that text's words. Blank lines and lines starting with '#' parse to an empty
 * name. numbers(n) gives n values only when the text holds exactly n numeric words.
 */
#include "sim/screen/Command.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* line;
    const char* name;
    const char* text;
    // Counts the words after the name; in the quoted case the two quote marks count, so "  two
    // spaces " gives 4.
    std::size_t wordCount;
};

TEST(Command, ParsesNameTextAndWords) {
    const ParseCase cases[] = {
        {"", "", "", 0},
        {"   \t ", "", "", 0},
        {"# a comment", "", "", 0},
        {"tree", "tree", "", 0},
        {"  back  \r\n", "back", "", 0},
        {"tap Sign in", "tap", "Sign in", 2},
        {"tap   加入购物车  ", "tap", "加入购物车", 1},
        {"type \"  two spaces \"", "type", "  two spaces ", 4},
        {"type \"", "type", "\"", 1},
        {"drag 10 20 30 40", "drag", "10 20 30 40", 4},
    };
    for (const auto& c : cases) {
        auto command = sim::Command::parse(c.line);
        EXPECT_EQ(command.name, c.name) << c.line;
        EXPECT_EQ(command.text, c.text) << c.line;
        EXPECT_EQ(command.words.size(), c.wordCount) << c.line;
    }
}

TEST(Command, NumbersNeedExactCountAndOnlyNumbers) {
    EXPECT_EQ(sim::Command::parse("tap 10 20.5").numbers(2), (std::vector<double>{10, 20.5}));
    EXPECT_EQ(sim::Command::parse("tap -3 0").numbers(2), (std::vector<double>{-3, 0}));
    EXPECT_FALSE(sim::Command::parse("tap 10 20 30").numbers(2));
    EXPECT_FALSE(sim::Command::parse("tap 10").numbers(2));
    // "2x" has a numeric start but is not wholly a number, so it fails like a word would.
    EXPECT_FALSE(sim::Command::parse("tap 10 2x").numbers(2));
    EXPECT_FALSE(sim::Command::parse("tap 2 Items").numbers(2));
}

}  // namespace
