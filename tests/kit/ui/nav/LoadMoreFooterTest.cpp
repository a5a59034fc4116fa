/*
 * Tests a LoadMoreFooter attached beneath a ScrollView's content. The footer sits at the bottom of
 * the content and reserves its own height as bottom inset. It starts loading once the view is
 * scrolled to its maximum offset and stays refreshing until endRefreshing. The fixture uses a
 * 600-point view over 1000 points of content and counts the start callbacks in `starts`.
 */
#include "kit/ui/LoadMoreFooter.h"

#include <gtest/gtest.h>

#include "tests/kit/ui/nav/NavTestSupport.h"

namespace kit::navtest {
namespace {

using State = LoadMoreFooter::State;

class LoadMoreFooterTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scroll = std::make_shared<ScrollView>(Rect(0, 0, 375, 600));
        scroll->setContentSize({375, 1000});
        window->addSubview(scroll);
        // attach places the footer under the scroll view's content and returns it. The callback
        // only counts starts.
        footer = LoadMoreFooter::attach(*scroll, [this] { ++starts; });
    }
    // The maximum offset includes the footer's bottom inset: 1000 + kHeight − 600.
    void scrollToEnd() { scroll->setContentOffset(scroll->maxContentOffset()); }

    std::shared_ptr<ScrollView> scroll;
    std::shared_ptr<LoadMoreFooter> footer;
    int starts = 0;
};

TEST_F(LoadMoreFooterTest, SitsUnderTheContentWithRoomKeptAndFollowsItsGrowth) {
    EXPECT_EQ(footer->frame(), Rect(0, 1000, 375, LoadMoreFooter::kHeight));
    EXPECT_EQ(scroll->contentInset().bottom, LoadMoreFooter::kHeight);
    EXPECT_EQ(scroll->maxContentOffset().y, 1000 + LoadMoreFooter::kHeight - 600);
    scroll->setContentSize({375, 1500});
    EXPECT_EQ(footer->frame().y(), 1500);
}

TEST_F(LoadMoreFooterTest, StartsOnceAtTheEndUntilEnded) {
    scroll->setContentOffset({0, scroll->maxContentOffset().y - 10});
    EXPECT_EQ(starts, 0) << "short of the end";
    scrollToEnd();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(footer->isRefreshing());
    EXPECT_TRUE(footer->indicator()->isAnimating());
    EXPECT_EQ(footer->stateLabel()->text(), "正在加载...");
    // Scrolling away and back, and calling beginRefreshing, while already refreshing do not call
    // the start callback again.
    scroll->scrollBy(0, -5);
    scrollToEnd();
    footer->beginRefreshing();
    EXPECT_EQ(starts, 1) << "one start while refreshing";

    footer->endRefreshing();
    EXPECT_EQ(footer->state(), State::Idle);
    EXPECT_FALSE(footer->indicator()->isAnimating());
    EXPECT_EQ(footer->stateLabel()->text(), "上拉加载更多");
    // The taller content moves both the footer and the end. Offset 700 is short of the new
    // maximum, 1000 + kHeight.
    scroll->setContentSize({375, 1600});  // the page loaded more
    scroll->setContentOffset({0, 700});
    EXPECT_EQ(starts, 1);
    scrollToEnd();
    EXPECT_EQ(starts, 2) << "the new end starts it again";
}

TEST_F(LoadMoreFooterTest, DraggingToTheEndStartsIt) {
    scroll->setContentOffset({0, scroll->maxContentOffset().y - 100});
    // Starting 100 short of the end, the 200-point drag carries the view past the end.
    drag({100, 500}, {100, 300});
    EXPECT_EQ(starts, 1);
}

TEST_F(LoadMoreFooterTest, ContentShorterThanTheViewNeverStartsIt) {
    scroll->setContentSize({375, 400});
    scroll->setAlwaysBounceVertical(true);
    // The 400-point content is shorter than the 600-point view, so only alwaysBounceVertical lets
    // it be pulled. The finger stays down so the test can check the pulled offset before release;
    // after release, the second it is given lets the bounce settle.
    drag({100, 500}, {100, 100}, 10, 0.2, false);
    EXPECT_GT(scroll->contentOffset().y, 0) << "pulled up past the end";
    window->sendTouch(TouchPhase::Ended, {100, 100});
    advance(1);
    EXPECT_EQ(starts, 0);
}

TEST_F(LoadMoreFooterTest, HiddenItGivesItsRoomBackAndNeverStarts) {
    footer->setHidden(true);
    // Hiding it a second time does not take its height from the inset again, so the inset ends at
    // 0.
    footer->setHidden(true);
    EXPECT_EQ(scroll->contentInset().bottom, 0);
    scrollToEnd();
    EXPECT_EQ(starts, 0);
    footer->setHidden(false);
    EXPECT_EQ(scroll->contentInset().bottom, LoadMoreFooter::kHeight);
    scrollToEnd();
    EXPECT_EQ(starts, 1);
}

}  // namespace
}  // namespace kit::navtest
