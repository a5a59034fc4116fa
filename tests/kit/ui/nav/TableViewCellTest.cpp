/*
 * Tests how each table cell style lays out its labels in a 320 by 44 cell, how an accessory takes
 * room, and how delete confirmation, selection and reuse change the cell's subviews and state.
 * laidOut builds, fills and lays out each cell before the checks.
 */
#include "kit/ui/TableViewCell.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

// The detail label is set only when the style has one; the Default style gives none.
std::shared_ptr<TableViewCell> laidOut(TableViewCellStyle style, const std::string& detail,
                                       TableViewCellAccessory accessory = TableViewCellAccessory::None) {
    auto cell = std::make_shared<TableViewCell>(style);
    cell->setFrame({0, 0, 320, 44});
    cell->textLabel()->setText("配送地址");
    if (cell->detailTextLabel()) cell->detailTextLabel()->setText(detail);
    cell->setAccessoryType(accessory);
    cell->layoutIfNeeded();
    return cell;
}

TEST(TableViewCell, StylesPlaceTheirLabels) {
    auto plain = laidOut(TableViewCellStyle::Default, "");
    EXPECT_EQ(plain->detailTextLabel(), nullptr);
    // A 15-point margin on each side leaves 320 - 30 = 290 for the text.
    EXPECT_EQ(plain->textLabel()->frame(), Rect(15, 0, 290, 44));

    auto value1 = laidOut(TableViewCellStyle::Value1, "上海");
    Rect detail = value1->detailTextLabel()->frame();
    EXPECT_DOUBLE_EQ(detail.maxX(), 305);  // right-aligned at the margin
    EXPECT_LE(value1->textLabel()->frame().maxX(), detail.minX());

    auto subtitle = laidOut(TableViewCellStyle::Subtitle, "2 km");
    // Subtitle stacks the detail right under the text, and equal gaps above and below put the pair
    // in the middle of the 44-point height.
    EXPECT_DOUBLE_EQ(subtitle->detailTextLabel()->frame().y(), subtitle->textLabel()->frame().maxY());
    EXPECT_NEAR(subtitle->textLabel()->frame().minY() + subtitle->detailTextLabel()->frame().maxY(), 44,
                1e-9);
}

TEST(TableViewCell, AccessoryTakesRoomFromTheContent) {
    auto cell = laidOut(TableViewCellStyle::Value1, "上海", TableViewCellAccessory::DisclosureIndicator);
    ASSERT_EQ(cell->subviews().size(), 4u);  // selected background, content, accessory, separator
    Rect accessory = cell->subviews()[2]->frame();
    EXPECT_DOUBLE_EQ(accessory.maxX(), 305);
    EXPECT_LT(cell->contentView()->frame().maxX(), accessory.minX());
    auto custom = std::make_shared<View>(Rect(0, 0, 30, 30));
    cell->setAccessoryView(custom);
    cell->layoutIfNeeded();
    // A custom accessory ends at the 305 margin and is centred vertically: x = 305 - 30 = 275, y =
    // (44 - 30) / 2 = 7.
    EXPECT_EQ(custom->frame(), Rect(275, 7, 30, 30));
    EXPECT_EQ(cell->subviews()[2], custom);
}

TEST(TableViewCell, DeleteConfirmationShiftsTheContentAndReuseClearsIt) {
    auto cell = laidOut(TableViewCellStyle::Default, "");
    int deletes = 0;
    cell->showDeleteConfirmation("删除", [&] { ++deletes; });
    // The content slides left by the button's width to make room for it.
    EXPECT_EQ(cell->contentView()->frame().x(), -TableViewCell::kDeleteButtonWidth);
    cell->deleteConfirmationButton()->sendActions(ControlEvent::TouchUpInside);
    EXPECT_EQ(deletes, 1);
    cell->setSelected(true);
    // Reuse hides the delete button, clears the selection and puts the content back at x 0.
    cell->prepareForReuse();
    EXPECT_FALSE(cell->isShowingDeleteConfirmation());
    EXPECT_FALSE(cell->isSelected());
    EXPECT_EQ(cell->contentView()->frame().x(), 0);
}

TEST(TableViewCell, SelectionShowsUnlessStyleIsNone) {
    auto cell = laidOut(TableViewCellStyle::Default, "");
    cell->setHighlighted(true);
    EXPECT_FALSE(cell->selectedBackgroundView()->isHidden());
    EXPECT_TRUE(cell->textLabel()->isHighlighted());
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    EXPECT_TRUE(cell->selectedBackgroundView()->isHidden());
}

}  // namespace
}  // namespace kit
