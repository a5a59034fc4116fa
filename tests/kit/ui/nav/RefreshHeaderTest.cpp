/*
 * Tests the pull-to-refresh header attached to a scroll view: where it sits, which frame of its
 * animation it shows as the pull grows, when it calls its refresh block, and the inset it holds
 * while refreshing. The fixture builds a 375 by 600 scroll view with 2000 points of content and
 * attaches a header whose block counts refreshes. It gives each state frames of distinct widths,
 * so shownFrame can tell which frame is on screen by reading the displayed image's width.
 */
#include "kit/ui/RefreshHeader.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/kit/ui/nav/NavTestSupport.h"

namespace kit::navtest {
namespace {

using HeaderState = RefreshHeader::State;

// Frames told apart by their width: idle 1..10, pulling 21..22, refreshing 31..32.
std::vector<Image> frames(int first, int count) {
    std::vector<Image> images;
    for (int i = 0; i < count; ++i) images.push_back(Image::filled({double(first + i), 1}, Color::red()));
    return images;
}

class RefreshHeaderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scroll = std::make_shared<ScrollView>(Rect(0, 0, 375, 600));
        scroll->setContentSize({375, 2000});
        window->addSubview(scroll);
        header = RefreshHeader::attach(*scroll, [this] { ++refreshes; });
        header->setImages(HeaderState::Idle, frames(1, 10));
        header->setImages(HeaderState::Pulling, frames(21, 2));
        header->setImages(HeaderState::Refreshing, frames(31, 2));
    }
    // The displayed image's width is the frame's number, as built by frames.
    double shownFrame() const { return header->gifView()->displayedImage().size().width; }

    std::shared_ptr<ScrollView> scroll;
    std::shared_ptr<RefreshHeader> header;
    int refreshes = 0;
};

TEST_F(RefreshHeaderTest, SitsAboveTheContentAndShowsTheIdleFrameOfThePull) {
    EXPECT_EQ(header->frame(), Rect(0, -RefreshHeader::kHeight, 375, RefreshHeader::kHeight));
    EXPECT_EQ(shownFrame(), 1);
    // The content follows the finger at half speed past its top: about half a header.
    drag({100, 200}, {100, 260}, 10, 1.0, false);
    double pulled = -scroll->contentOffset().y;
    ASSERT_GT(pulled, 20);
    ASSERT_LT(pulled, RefreshHeader::kHeight);
    EXPECT_EQ(header->state(), HeaderState::Idle);
    // The idle frame index grows with the pulled share of the header's height over ten frames; for
    // example, a pull of 0.3 of kHeight gives floor(3) = 3, which shows the frame of width 4.
    EXPECT_EQ(shownFrame(), 1 + std::floor(pulled / RefreshHeader::kHeight * 10));
    window->sendTouch(TouchPhase::Ended, {100, 260});
    advance(1);
    EXPECT_EQ(refreshes, 0) << "let go short of the header's height";
    EXPECT_EQ(scroll->contentOffset().y, 0);
}

TEST_F(RefreshHeaderTest, PullPastItsHeightRefreshesAndKeepsItInViewUntilEnded) {
    drag({100, 100}, {100, 400}, 10, 1.0, false);
    EXPECT_EQ(header->state(), HeaderState::Pulling);
    EXPECT_TRUE(header->gifView()->isAnimating());
    EXPECT_EQ(header->gifView()->animationImages().front().size().width, 21);
    window->sendTouch(TouchPhase::Ended, {100, 400});
    // The block runs as soon as the touch ends, before any time passes.
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(header->isRefreshing());
    EXPECT_EQ(header->gifView()->animationImages().front().size().width, 31);
    advance(1);
    // While refreshing, the top inset equals the header's height, so the content settles with the
    // header showing.
    EXPECT_EQ(scroll->contentInset().top, RefreshHeader::kHeight);
    EXPECT_EQ(scroll->contentOffset().y, -RefreshHeader::kHeight) << "settles with the header in view";

    header->endRefreshing();
    advance(1);
    EXPECT_EQ(header->state(), HeaderState::Idle);
    EXPECT_FALSE(header->gifView()->isAnimating());
    EXPECT_EQ(scroll->contentInset().top, 0);
    EXPECT_EQ(scroll->contentOffset().y, 0);
    // A second end while idle must not take the header's height off the inset again, or the inset
    // would go negative.
    header->endRefreshing();
    EXPECT_EQ(scroll->contentInset().top, 0) << "a second end gives nothing back twice";
}

TEST_F(RefreshHeaderTest, BeginRefreshingInCodeCallsTheBlockOnce) {
    header->beginRefreshing();
    // A begin while already refreshing is ignored, so the block runs only once.
    header->beginRefreshing();
    EXPECT_EQ(refreshes, 1);
    advance(1);
    EXPECT_EQ(scroll->contentOffset().y, -RefreshHeader::kHeight);
}

}  // namespace
}  // namespace kit::navtest
