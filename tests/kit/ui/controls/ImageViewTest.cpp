/*
 * Tests ImageView's frame animation, which is driven by the virtual clock, its choice between
 * image and highlighted image, and how it draws with a content mode. It also tests how
 * ActivityIndicator hides and sizes itself. The animation frames differ only in width, so the
 * displayed image's width shows which frame is current.
 */
#include "kit/ui/ImageView.h"

#include <gtest/gtest.h>

#include "kit/base/RunLoop.h"
#include "kit/gfx/RecordingCanvas.h"
#include "kit/ui/ActivityIndicator.h"

using namespace kit;

namespace {

class ImageViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().reset();
        RunLoop::main().useVirtualClock(true);
    }
    void TearDown() override { RunLoop::main().reset(); }

    // Frames told apart by their widths: 1, 2, 3 points.
    static std::vector<Image> frames() {
        // Widths 1, 2 and 3 identify frames 0, 1 and 2.
        return {Image::filled({1, 1}, Color::red()), Image::filled({2, 1}, Color::red()),
                Image::filled({3, 1}, Color::red())};
    }
    static double shownWidth(const ImageView& view) { return view.displayedImage().size().width; }
};

// The constructor sizes the frame to its 10×10 image. A duration of 0.3 over three frames gives
// 0.1 s per frame, and two repeats end at 0.6. So 0.35 is frame 0 of the second pass, 0.55 is
// frame 2, and at 0.61 the still 10-wide image is back. isIdle shows that the frames come from the
// clock's time and not from a scheduled timer.
TEST_F(ImageViewTest, FramesAdvanceWithTheClockAndStopAfterTheRepeats) {
    ImageView view(Image::filled({10, 10}, Color::gray()));
    EXPECT_EQ(view.frame().size, (Size{10, 10}));
    view.setAnimationImages(frames());
    view.setAnimationDuration(0.3);
    view.setAnimationRepeatCount(2);
    view.startAnimating();
    EXPECT_TRUE(RunLoop::main().isIdle());  // nothing is scheduled for it

    struct Step {
        double time;
        double width;
    } steps[] = {{0.05, 1}, {0.15, 2}, {0.25, 3}, {0.35, 1}, {0.55, 3}, {0.61, 10}};
    double now = 0;
    for (auto& step : steps) {
        RunLoop::main().advance(step.time - now);
        now = step.time;
        EXPECT_EQ(shownWidth(view), step.width) << step.time;
    }
    EXPECT_FALSE(view.isAnimating());
}

// Stopped with no image, nothing is displayed. Once highlighted, the 20×20 highlighted image is
// shown, and sizeThatFits follows it.
TEST_F(ImageViewTest, StoppedViewShowsItsImageOrHighlightedImage) {
    ImageView view;
    view.setAnimationImages(frames());
    view.startAnimating();
    view.stopAnimating();
    EXPECT_TRUE(view.displayedImage().isNull());
    view.setImage(Image::filled({10, 10}, Color::gray()));
    view.setHighlightedImage(Image::filled({20, 20}, Color::gray()));
    view.setHighlighted(true);
    EXPECT_EQ(shownWidth(view), 20);
    EXPECT_EQ(view.sizeThatFits({}), (Size{20, 20}));

    // Drawing records the content mode and fills the whole 40×40 bounds; the image is not resized
    // to fit.
    view.setFrame({0, 0, 40, 40});
    view.setContentMode(ContentMode::ScaleAspectFit);
    RecordingCanvas canvas;
    view.drawHierarchy(canvas);
    auto images = canvas.opsOfKind(CanvasOp::Kind::DrawImage);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].contentMode, ContentMode::ScaleAspectFit);
    EXPECT_EQ(images[0].bounds, (Rect{0, 0, 40, 40}));
}

// WhiteLarge is 37×37, and the indicator is hidden until started and hidden again once stopped.
// Turning setHidesWhenStopped off shows it while stopped. Switching to Gray resizes it to 20×20.
TEST(ActivityIndicatorTest, HidesWhenStoppedUnlessToldNotTo) {
    ActivityIndicator spinner(ActivityIndicatorStyle::WhiteLarge);
    EXPECT_EQ(spinner.bounds().size, (Size{37, 37}));
    EXPECT_TRUE(spinner.isHidden());
    spinner.startAnimating();
    EXPECT_FALSE(spinner.isHidden());
    spinner.stopAnimating();
    EXPECT_TRUE(spinner.isHidden());
    spinner.setHidesWhenStopped(false);
    EXPECT_FALSE(spinner.isHidden());
    spinner.setStyle(ActivityIndicatorStyle::Gray);
    EXPECT_EQ(spinner.bounds().size, (Size{20, 20}));
}

}  // namespace
