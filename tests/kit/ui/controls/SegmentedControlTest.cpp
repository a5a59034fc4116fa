/*
 * Tests three small controls: a segmented control, a page control and a progress view. Taps go
 * through the shared tap helper and changes from code go through setters. ValueChanged targets
 * count the reports. The segmented control tests check that only taps that change the selection
 * are reported, that the selected index follows inserted and removed segments, how pictured
 * segments are laid out, and how segments are drawn. The drawing tests read pixels, either from
 * the image views the control makes or from a Cairo canvas that the control draws into.
 */
#include "kit/ui/SegmentedControl.h"

#include <cmath>

#include <gtest/gtest.h>

#include "kit/base/RunLoop.h"
#include "kit/gfx/CairoCanvas.h"
#include "kit/ui/PageControl.h"
#include "kit/ui/ProgressView.h"
#include "tests/kit/ui/controls/ControlsTestSupport.h"

using namespace kit;
using kit::test::tap;

namespace {

TEST(SegmentedControlTest, TapSelectsASegmentAndReportsOnlyChanges) {
    auto control = View::make<SegmentedControl>(std::vector<std::string>{"系统消息", "用户消息"});
    // With two segments across 200 points, the taps below at x 150 and x 20 expect the second and
    // the first segment.
    control->setFrame({0, 0, 200, 28});
    control->setSelectedSegmentIndex(0);
    std::vector<int> reported;
    control->addTarget(ControlEvent::ValueChanged, [&](Control& c) {
        reported.push_back(static_cast<SegmentedControl&>(c).selectedSegmentIndex());
    });

    tap(*control, {150, 14});
    // Tapping the segment that is already selected changes nothing, so nothing is reported.
    tap(*control, {150, 14});  // already selected
    tap(*control, {20, 14});
    control->setSelectedSegmentIndex(1);  // from code: not reported
    EXPECT_EQ(reported, (std::vector{1, 0}));
    // The control reads as the title of its selected segment.
    EXPECT_EQ(control->accessibleText(), "用户消息");
}

TEST(SegmentedControlTest, MomentaryControlReportsEveryTap) {
    auto control = View::make<SegmentedControl>(std::vector<std::string>{"a", "b", "c"});
    control->setFrame({0, 0, 300, 30});
    // A momentary control keeps no selection, so each tap reports, even a repeat on the same
    // segment.
    control->setMomentary(true);
    int reports = 0;
    control->addTarget(ControlEvent::ValueChanged, [&](Control&) { ++reports; });
    tap(*control, {250, 15});
    tap(*control, {250, 15});
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(control->selectedSegmentIndex(), SegmentedControl::kNoSegment);
}

TEST(SegmentedControlTest, SelectionFollowsInsertedAndRemovedSegments) {
    SegmentedControl control({"a", "b", "c"});
    control.setSelectedSegmentIndex(1);
    // Inserting before the selection moves it: "b" goes from index 1 to 2, and removing index 0
    // brings it back to 1.
    control.insertSegmentWithTitle("first", 0);
    EXPECT_EQ(control.selectedSegmentIndex(), 2);
    EXPECT_EQ(control.titleForSegmentAtIndex(2), "b");
    control.removeSegmentAtIndex(0);
    EXPECT_EQ(control.selectedSegmentIndex(), 1);
    // Removing the selected segment leaves none selected; index 7 on three segments is refused the
    // same way.
    control.removeSegmentAtIndex(1);
    EXPECT_EQ(control.selectedSegmentIndex(), SegmentedControl::kNoSegment);
    control.setSelectedSegmentIndex(7);
    EXPECT_EQ(control.selectedSegmentIndex(), SegmentedControl::kNoSegment);
}

TEST(SegmentedControlTest, SegmentTitlesAreLabelsTheHostCanFind) {
    auto control = View::make<SegmentedControl>(std::vector<std::string>{"订单状态", "订单详情"});
    control->setFrame({0, 0, 200, 28});
    control->layoutIfNeeded();
    // Index 1 among the subviews is taken to be the second segment's label.
    auto& second = *control->subviews()[1];
    EXPECT_EQ(second.accessibleText(), "订单详情");
    // A tap on the label's centre lands on the control, in the label's segment.
    Point centre = second.convertPoint({second.bounds().midX(), second.bounds().midY()}, nullptr);
    // The label does not take the hit, so taps inside a title still go to the control.
    EXPECT_EQ(control->hitTest(centre), control);
    EXPECT_EQ(control->segmentAtPoint(centre), 1);
}

TEST(SegmentedControlTest, PicturedSegmentsShowTheirPictureFittedAndStillTakeTaps) {
    auto control = View::make<SegmentedControl>(std::vector<std::string>{"", "", ""});
    control->setFrame({0, 0, 240, 26});
    // The 16 point picture fits the 26 point height and stays centred; the 60 point picture is
    // taller and is scaled to fit.
    control->setImage(Image::filled({16, 16}, Color::rgb255(255, 0, 0)), 0);
    control->setImage(Image::filled({60, 60}, Color::rgb255(0, 255, 0)), 1);
    // Inserting at index 3 of three appends a fourth segment that has only a picture.
    control->insertSegmentWithImage(Image::filled({10, 10}, Color::rgb255(0, 0, 255)), 3);
    control->setImage(Image::filled({1, 1}, Color::whiteColor()), 9);  // out of range: ignored
    control->layoutIfNeeded();

    ASSERT_EQ(control->numberOfSegments(), 4);
    EXPECT_EQ(control->imageForSegmentAtIndex(3).size(), (Size{10, 10}));
    EXPECT_TRUE(control->imageForSegmentAtIndex(2).isNull());
    EXPECT_TRUE(control->imageForSegmentAtIndex(9).isNull());
    std::vector<const ImageView*> pictures;
    for (auto& view : control->subviews())
        if (auto picture = std::dynamic_pointer_cast<ImageView>(view)) pictures.push_back(picture.get());
    // Three image views for four segments: segment 2 was given no picture and gets none.
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(pictures[0]->contentMode(), ContentMode::Center);
    EXPECT_EQ(pictures[1]->contentMode(), ContentMode::ScaleAspectFit) << "taller than the segment";
    // Every picture view fits within the first segment's height, including the one scaled down
    // from 60 points.
    for (auto* picture : pictures) EXPECT_TRUE(control->segmentRect(0).height() >= picture->frame().height());

    int reported = -1;
    control->addTarget(ControlEvent::ValueChanged, [&](Control& c) {
        reported = static_cast<SegmentedControl&>(c).selectedSegmentIndex();
    });
    Point middle =
        pictures[1]->convertPoint({pictures[1]->bounds().midX(), pictures[1]->bounds().midY()}, nullptr);
    tap(*control, middle);
    EXPECT_EQ(reported, 1);
}

// A white picture on a white tint stays visible: the selected segment shows the colour behind the control.
TEST(SegmentedControlTest, PicturesAreDrawnInTheTintAndTheSelectedOneInTheColourBehind) {
    // The green bar is the colour behind the control, which the selected segment is expected to
    // show.
    auto bar = View::make<View>(Rect{0, 0, 300, 44});
    auto green = Color::rgb255(0, 160, 80);
    bar->setBackgroundColor(green);
    auto control = View::make<SegmentedControl>(std::vector<std::string>{"", ""});
    control->setFrame({0, 0, 240, 26});
    control->setTintColor(Color::whiteColor());
    for (int i = 0; i < 2; ++i) control->setImage(Image::filled({10, 10}, Color::whiteColor()), i);
    control->setSelectedSegmentIndex(0);
    bar->addSubview(control);
    control->layoutIfNeeded();

    std::vector<const ImageView*> pictures;
    for (auto& view : control->subviews())
        if (auto picture = std::dynamic_pointer_cast<ImageView>(view)) pictures.push_back(picture.get());
    ASSERT_EQ(pictures.size(), 2u);
    // Packs a colour as 0xRRGGBB followed by an opaque alpha byte, to compare with what pixel()
    // returns.
    auto rgba = [](const Color& c) {
        return std::uint32_t(std::lround(c.r * 255)) << 24 | std::uint32_t(std::lround(c.g * 255)) << 16 |
               std::uint32_t(std::lround(c.b * 255)) << 8 | 0xffu;
    };
    EXPECT_EQ(pictures[0]->image().pixel(5, 5), rgba(green)) << "selected: cut out of the white fill";
    EXPECT_EQ(pictures[1]->image().pixel(5, 5), rgba(Color::whiteColor()));
    // Only the displayed copy is recoloured; the image stored for the segment keeps its white.
    EXPECT_EQ(control->imageForSegmentAtIndex(0).pixel(5, 5), rgba(Color::whiteColor()))
        << "the picture as given";
}

// The selected end segment's fill turns with the control's rounded corners instead of filling them
// square: the colour behind the control shows outside the outline.
TEST(SegmentedControlTest, TheSelectedEndSegmentKeepsTheRoundedCorners) {
    auto control = View::make<SegmentedControl>(std::vector<std::string>{"", "", ""});
    control->setFrame({0, 0, 240, 26});
    control->setTintColor(Color::whiteColor());
    for (int selected : {0, 2}) {
        SCOPED_TRACE(selected);
        control->setSelectedSegmentIndex(selected);
        // At scale 2 the 240 by 26 point control is 480 by 52 pixels, so x 20 and x 460 are 10
        // points in from either end and row 26 is the middle.
        CairoCanvas canvas(control->bounds().size, 2);
        control->drawHierarchy(canvas);
        int cornerX = selected == 0 ? 0 : canvas.pixelWidth() - 1, innerX = selected == 0 ? 20 : 460;
        // A value of 0 means nothing was painted in that pixel.
        EXPECT_EQ(canvas.pixel(cornerX, 0), 0u) << "the top corner";
        EXPECT_EQ(canvas.pixel(cornerX, canvas.pixelHeight() - 1), 0u) << "the bottom corner";
        EXPECT_EQ(canvas.pixel(innerX, 26), 0xFFFFFFFFu) << "inside the segment";
    }
}

TEST(PageControlTest, CurrentPageStaysInRangeAndTapsStepOnePage) {
    auto pages = View::make<PageControl>(Rect{0, 0, 100, 30});
    pages->setNumberOfPages(3);
    // 7 is past the last page, so with three pages it is clamped to page 2.
    pages->setCurrentPage(7);
    EXPECT_EQ(pages->currentPage(), 2);
    int changes = 0;
    pages->addTarget(ControlEvent::ValueChanged, [&](Control&) { ++changes; });
    // A tap right of the middle steps forward, but on the last page there is nowhere to go, so
    // nothing is reported.
    tap(*pages, {90, 15});  // right of the middle, already on the last page
    EXPECT_EQ(changes, 0);
    // Left of the middle steps back one page, from 2 to 1.
    tap(*pages, {10, 15});
    EXPECT_EQ(pages->currentPage(), 1);
    EXPECT_EQ(changes, 1);
    // Cutting the count to one page pulls the current page back into range.
    pages->setNumberOfPages(1);
    EXPECT_EQ(pages->currentPage(), 0);
}

TEST(PageControlTest, HidesItsDotForASinglePageWhenAsked) {
    PageControl pages;
    pages.setNumberOfPages(1);
    EXPECT_TRUE(pages.showsDots());
    pages.setHidesForSinglePage(true);
    EXPECT_FALSE(pages.showsDots());
    pages.setNumberOfPages(2);
    EXPECT_TRUE(pages.showsDots());
    // Three dots 7 wide with two gaps of 9: 21 + 18 = 39 points.
    EXPECT_EQ(PageControl::sizeForNumberOfPages(3).width, 3 * 7 + 2 * 9);
}

TEST(ProgressViewTest, ProgressIsClampedAndFillsFromTheLeft) {
    RunLoop::main().reset();
    RunLoop::main().useVirtualClock(true);
    auto bar = View::make<ProgressView>(Rect{0, 0, 200, 2});
    bar->setProgress(1.5);
    EXPECT_EQ(bar->progress(), 1);
    bar->setProgress(-1);
    EXPECT_EQ(bar->progress(), 0);
    bar->setProgress(0.25, true);
    EXPECT_EQ(bar->progress(), 0.25);
    // A quarter of 200 points is 50: the fill frame is set to the new value even though the change
    // was asked with animation.
    EXPECT_EQ(bar->subviews()[0]->frame(), (Rect{0, 0, 50, 2}));  // the model value at once
    RunLoop::main().reset();
}

}  // namespace
