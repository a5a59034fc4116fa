/*
 * Checks the waterfall layout, which splits the width less the side insets and column spacing into
 * equal columns, scales each item to the column width keeping its aspect ratio, and drops it into
 * the column that ends highest. Sections stack vertically: a header across the whole width, the
 * top inset, the columns, the bottom inset under the longest column, then the footer.
 */
#include "kit/ui/WaterfallLayout.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

// The grid of the shop pages on a 320-pt screen: two columns of 145 within 10-pt margins.
WaterfallMetrics shopGrid(EdgeInsets inset = {0, 10, 0, 10}) {
    // Fields as the cases use them: column count, spacing between columns, spacing between items
    // in a column, and insets top, left, bottom, right; here the column width is (320 - 10 - 10 -
    // 10) / 2 = 145.
    return {2, 10, 10, inset};
}

TEST(WaterfallLayoutTest, ItemsFallIntoTheShortestColumnLeftmostOnTies) {
    // Heights at the column width 145: 145, 72.5, 72.5, 290, 145.
    WaterfallSection section{{{100, 100}, {100, 50}, {100, 50}, {100, 200}, {2, 2}}, 0, 0};
    auto frames = layOutWaterfall(shopGrid(), 320, {section});
    const std::vector<Rect> expected = {
        {10, 0, 145, 145},       // both columns empty: the left one
        {165, 0, 145, 72.5},     // the right one is empty
        {165, 82.5, 145, 72.5},  // right ends at 82.5, left at 155
        {10, 155, 145, 290},     // left 155, right 165
        {165, 165, 145, 145},    // left 455, right 165
    };
    ASSERT_EQ(frames.items.size(), 1u);
    EXPECT_EQ(frames.items[0], expected);
    // The left column ends at 155 + 290 = 445 and the right at 165 + 145 = 310, so the height is
    // 445.
    EXPECT_EQ(frames.contentSize, (Size{320, 445})) << "the longest column less its trailing spacing";
}

TEST(WaterfallLayoutTest, SectionsStackWithHeadersInsetsAndFooters) {
    const EdgeInsets inset{5, 10, 70, 10};
    std::vector<WaterfallSection> sections = {
        {{{145, 235}, {145, 235}, {145, 235}}, 40, 0},
        {{}, 40, 36},  // no items: header, insets, footer
        {{{290, 470}}, 0, 36},
    };
    auto frames = layOutWaterfall(shopGrid(inset), 320, sections);

    EXPECT_EQ(frames.headers[0], Rect(0, 0, 320, 40)) << "headers span the whole width";
    EXPECT_EQ(frames.items[0],
              (std::vector<Rect>{{10, 45, 145, 235}, {165, 45, 145, 235}, {10, 290, 145, 235}}));
    // Left column: 45 + 235 + 10 + 235 = 525, and the 70-pt bottom inset puts the footer at 595.
    EXPECT_EQ(frames.footers[0], Rect(0, 595, 320, 0)) << "bottom inset under the longest column";

    EXPECT_EQ(frames.headers[1], Rect(0, 595, 320, 40));
    EXPECT_TRUE(frames.items[1].empty());
    // 595 + 40 for the header + 5 + 70 for the insets = 710.
    EXPECT_EQ(frames.footers[1], Rect(0, 710, 320, 36)) << "header, top and bottom inset";

    EXPECT_EQ(frames.headers[2], Rect(0, 746, 320, 0));
    // 290 by 470 scaled to width 145 gives 235, and 751 + 235 + 70 = 1056.
    EXPECT_EQ(frames.items[2], (std::vector<Rect>{{10, 751, 145, 235}})) << "height scaled to the column";
    EXPECT_EQ(frames.footers[2], Rect(0, 1056, 320, 36));
    EXPECT_EQ(frames.contentSize, (Size{320, 1092}));
}

TEST(WaterfallLayoutTest, ColumnCountAndSpacingShareTheWidth) {
    struct Case {
        const char* name;
        WaterfallMetrics metrics;
        double width;
        std::vector<double> lefts;  // of the first row
        double itemWidth;
    };
    // Three columns: 3 × 96 + 2 × 6 = 300; odd width: (375 - 20 - 10) / 2 = 172.5, so the second
    // column starts at 10 + 172.5 + 10 = 192.5.
    const Case cases[] = {
        {"three columns", {3, 6, 0, {0, 0, 0, 0}}, 300, {0, 102, 204}, 96},
        {"one column", {1, 10, 10, {0, 20, 0, 20}}, 300, {20}, 260},
        {"odd width", {2, 10, 10, {0, 10, 0, 10}}, 375, {10, 192.5}, 172.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One unit square per column fills exactly the first row, one item per column from left to
        // right.
        std::vector<Size> sizes(c.lefts.size(), Size{1, 1});
        auto frames = layOutWaterfall(c.metrics, c.width, {{sizes, 0, 0}});
        ASSERT_EQ(frames.items[0].size(), c.lefts.size());
        for (std::size_t i = 0; i < c.lefts.size(); ++i) {
            EXPECT_EQ(frames.items[0][i].x(), c.lefts[i]);
            EXPECT_EQ(frames.items[0][i].width(), c.itemWidth);
            EXPECT_EQ(frames.items[0][i].height(), c.itemWidth) << "square items stay square";
        }
    }
}

TEST(WaterfallLayoutTest, ItemWithoutWidthHasNoHeight) {
    // The zero-height item still takes the left column, which then ends at 10 with its spacing, so
    // the next item goes to the empty right one.
    auto frames = layOutWaterfall(shopGrid(), 320, {{{{0, 100}, {100, 100}}, 0, 0}});
    EXPECT_EQ(frames.items[0][0], Rect(10, 0, 145, 0));
    EXPECT_EQ(frames.items[0][1], Rect(165, 0, 145, 145));
}

}  // namespace
}  // namespace kit
