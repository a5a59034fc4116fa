/*
 * Checks that a recording canvas stores each fill, clip and text call as an op, together with the
 * transform, clip and alpha in force when it was issued. Translate and the group calls leave no op
 * of their own. save/restore and beginGroup/endGroup bring earlier state back, and groups are kept
 * apart from the ops as index ranges. Text ops keep both the string passed in and the lines that
 * layout made of it under the op's style.
 */
#include "kit/gfx/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

using kit::CanvasOp;
using kit::Rect;

TEST(RecordingCanvas, RecordsStateResolvedAtEachOperation) {
    kit::RecordingCanvas canvas;
    canvas.translate(100, 50);
    canvas.save();
    canvas.setAlpha(0.5);
    canvas.clipRect({0, 0, 20, 20});
    canvas.translate(10, 0);
    canvas.setAlpha(0.5);
    canvas.fillRect({0, 0, 30, 10}, kit::Color::red());
    canvas.restore();
    canvas.fillRect({0, 0, 5, 5}, kit::Color::black());

    auto fills = canvas.opsOfKind(CanvasOp::Kind::Fill);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].color, kit::Color::red());
    EXPECT_EQ(fills[0].bounds, (Rect{0, 0, 30, 10}));
    // bounds stays in the fill's own coordinates. Under translate(100,50) plus translate(10,0) the
    // fill lands at device {110,50,30,10}. The clip {0,0,20,20}, given under the first translate
    // only, is device {100,50,20,20}, and the overlap is x 110 to 120, y 50 to 60.
    EXPECT_EQ(fills[0].deviceBounds(), (Rect{110, 50, 30, 10}));
    EXPECT_EQ(fills[0].visibleBounds(), (Rect{110, 50, 10, 10}));
    // Alpha multiplies rather than replaces: two setAlpha(0.5) give 0.25.
    EXPECT_DOUBLE_EQ(fills[0].alpha, 0.25);

    // restore() brings back the transform, the clip and the alpha of save().
    EXPECT_EQ(fills[1].deviceBounds(), (Rect{100, 50, 5, 5}));
    EXPECT_FALSE(fills[1].clipBounds.has_value());
    EXPECT_DOUBLE_EQ(fills[1].alpha, 1);
    // clipRect records a Clip op of its own, and one was issued.
    EXPECT_EQ(canvas.opsOfKind(CanvasOp::Kind::Clip).size(), 1u);
}

// Groups are not ops: ops holds only the four fills. Each group names the half-open range [begin,
// end) of op indices it covers and the index of its enclosing group, -1 at top level.
TEST(RecordingCanvas, RecordsGroupsAndTheOperationsInThem) {
    kit::RecordingCanvas canvas;
    canvas.fillRect({0, 0, 1, 1}, kit::Color::black());
    canvas.beginGroup(0.5);
    canvas.translate(10, 0);
    canvas.fillRect({0, 0, 1, 1}, kit::Color::black());
    canvas.beginGroup(0.5);
    canvas.fillRect({0, 0, 1, 1}, kit::Color::black());
    canvas.endGroup();
    canvas.endGroup();
    canvas.fillRect({0, 0, 1, 1}, kit::Color::black());

    auto& groups = canvas.groups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_DOUBLE_EQ(groups[0].alpha, 0.5);
    // Group 0 opens when one op exists, so begin is 1. It closes after three ops, giving the same
    // end as the inner group that closed just before it.
    EXPECT_EQ(groups[0].begin, 1u);
    EXPECT_EQ(groups[0].end, 3u);
    EXPECT_EQ(groups[0].parent, -1);
    EXPECT_EQ(groups[1].begin, 2u);
    EXPECT_EQ(groups[1].end, 3u);
    EXPECT_EQ(groups[1].parent, 0);

    auto& ops = canvas.ops();
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0].group, -1);
    EXPECT_EQ(ops[1].group, 0);
    EXPECT_EQ(ops[2].group, 1);
    // The inner fill's alpha is the product of both group alphas, 0.5 × 0.5.
    EXPECT_DOUBLE_EQ(ops[2].alpha, 0.25);
    // endGroup brings back the state of beginGroup: no group, no alpha, no translation.
    EXPECT_EQ(ops[3].group, -1);
    EXPECT_DOUBLE_EQ(ops[3].alpha, 1);
    EXPECT_EQ(ops[3].deviceBounds(), (Rect{0, 0, 1, 1}));
}

TEST(RecordingCanvas, NestedClipsIntersect) {
    kit::RecordingCanvas canvas;
    canvas.clipRect({0, 0, 100, 100});
    canvas.translate(80, 80);
    canvas.clipRect({0, 0, 50, 50});
    canvas.fillRect({0, 0, 10, 10}, kit::Color::black());
    canvas.fillRect({30, 30, 10, 10}, kit::Color::black());
    auto fills = canvas.opsOfKind(CanvasOp::Kind::Fill);
    // The second clip, translated to device {80,80,50,50}, meets the first {0,0,100,100} in
    // {80,80,20,20}.
    EXPECT_EQ(*fills[0].clipBounds, (Rect{80, 80, 20, 20}));
    EXPECT_EQ(fills[0].visibleBounds(), (Rect{80, 80, 10, 10}));
    // The second fill lands at device {110,110,10,10}, wholly outside the clip.
    EXPECT_TRUE(fills[1].visibleBounds().isEmpty());
}

TEST(RecordingCanvas, TextsAreLaidOutInTheirBoxes) {
    kit::RecordingCanvas canvas;
    kit::TextStyle style;
    style.font = kit::Font::systemFont(10);
    style.layout.maxWidth = 30;
    style.layout.numberOfLines = 1;
    style.layout.lineBreak = kit::LineBreakMode::TruncateTail;
    canvas.drawText("Hello world", {0, 0, 30, 12}, style);
    canvas.drawText("薯片", {0, 20, 30, 12}, style);

    EXPECT_EQ(canvas.textsDrawn(), (std::vector<std::string>{"Hello world", "薯片"}));
    // textsDrawn keeps the strings passed in, while linesDrawn keeps what layout made of them.
    // "Hello world" is cut to fit 30 wide on one line; the two ideographs, 20 wide, fit whole.
    EXPECT_EQ(canvas.linesDrawn(), (std::vector<std::string>{"Hell…", "薯片"}));
    // findText matches a substring of the drawn text and gives nullptr when no text contains it.
    const CanvasOp* op = canvas.findText("薯");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->bounds, (Rect{0, 20, 30, 12}));
    EXPECT_EQ(canvas.findText("nothing"), nullptr);

    canvas.clear();
    EXPECT_TRUE(canvas.ops().empty());
}

}  // namespace
