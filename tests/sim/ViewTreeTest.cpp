/*
 * Tests ViewTree's three queries on small hand-built view trees: which views are visible on the
 * screen and how much of each shows, a text dump of the tree indented by depth, and which view a
 * tap on a given view lands on.
 */
#include "sim/screen/ViewTree.h"

#include <gtest/gtest.h>

#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

namespace {

using kit::Rect;

const Rect kScreen{0, 0, 375, 667};

std::shared_ptr<kit::Label> labelIn(kit::View& parent, const Rect& frame, const std::string& text) {
    auto label = kit::View::make<kit::Label>(frame);
    label->setText(text);
    parent.addSubview(label);
    return label;
}

// Keeps only views with accessible text, so plain container views drop out of the compared list.
std::vector<std::string> texts(const std::vector<sim::VisibleView>& views) {
    std::vector<std::string> out;
    for (const auto& v : views)
        if (!v.view->accessibleText().empty()) out.push_back(v.view->accessibleText());
    return out;
}

TEST(ViewTree, LeavesOutHiddenTransparentAndClippedViews) {
    auto root = kit::View::make(Rect{0, 0, 375, 667});
    labelIn(*root, {10, 10, 100, 20}, "shown");
    labelIn(*root, {10, 40, 100, 20}, "hidden")->setHidden(true);
    labelIn(*root, {10, 70, 100, 20}, "transparent")->setAlpha(0);
    // Its y of 700 is past the 667-point screen, so it is left out even though it is not hidden.
    labelIn(*root, {10, 700, 100, 20}, "below the screen");

    auto box = kit::View::make(Rect{0, 100, 100, 50});
    box->setClipsToBounds(true);
    root->addSubview(box);
    // Its y of 60 starts below the box's 50-point height, so clipping removes all of it.
    labelIn(*box, {0, 60, 100, 20}, "clipped by its box");
    labelIn(*box, {50, 40, 100, 20}, "partly shown");

    auto hiddenParent = kit::View::make(Rect{0, 200, 100, 50});
    hiddenParent->setHidden(true);
    root->addSubview(hiddenParent);
    labelIn(*hiddenParent, {0, 0, 100, 20}, "child of hidden");

    auto views = sim::ViewTree::visibleViews(root, kScreen);
    EXPECT_EQ(texts(views), (std::vector<std::string>{"shown", "partly shown"}));
    for (const auto& v : views) {
        if (v.view->accessibleText() == "partly shown") {
            // The child spans x 50..150 and y 140..160 on screen, and the box spans x 0..100 and y
            // 100..150. Their overlap is x 50..100 and y 140..150, which is 50 by 10 at (50, 140).
            EXPECT_EQ(v.visibleRect, (Rect{50, 140, 50, 10}));
        }
    }
}

TEST(ViewTree, DescribesClassFrameAndTextIndentedByDepth) {
    auto root = kit::View::make(Rect{0, 0, 375, 667});
    auto box = kit::View::make(Rect{0, 64.5, 375, 100});
    root->addSubview(box);
    labelIn(*box, {15, 10, 200, 21}, "你好 world");
    EXPECT_EQ(sim::ViewTree::describe(root, kScreen),
              "View (0, 0, 375, 667)\n"
              "  View (0, 64.5, 375, 100)\n"
              "    Label (15, 10, 200, 21) \"你好 world\"\n");
}

TEST(ViewTree, TapTargetIsTheNearestControlOrCell) {
    auto button = kit::View::make<kit::Button>(Rect{0, 0, 100, 44});
    button->setTitle("Save");
    auto inside = labelIn(*button, {0, 0, 10, 10}, "inner");
    EXPECT_EQ(sim::ViewTree::tapTarget(inside), button);

    auto cell = kit::View::make<kit::TableViewCell>();
    auto row = labelIn(*cell->contentView(), {0, 0, 100, 20}, "row");
    // The label is added to the cell's content view, yet the expected target is the cell itself.
    EXPECT_EQ(sim::ViewTree::tapTarget(row), cell);

    auto plain = kit::View::make(Rect{0, 0, 10, 10});
    auto lonely = labelIn(*plain, {0, 0, 10, 10}, "lonely");
    // With no control or cell above it, the label is its own target.
    EXPECT_EQ(sim::ViewTree::tapTarget(lonely), lonely);
}

}  // namespace
