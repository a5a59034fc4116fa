/*
 * Tests the scroll view's dragging, paging, flinging, bouncing, animated offsets, wheel scrolling,
 * scroll-to-top and clamping when the content shrinks. Each test drives the view with touches
 * through the shared UiTest helpers and moves the fake clock with advance. ScrollJournal logs each
 * delegate call except didScroll, which it only counts, so tests can check the order of the calls
 * and how often the view reported a move.
 */
#include "kit/ui/ScrollView.h"

#include <gtest/gtest.h>

#include "tests/kit/ui/nav/NavTestSupport.h"

namespace kit::navtest {
namespace {

using Lines = std::vector<std::string>;

// Writes the delegate's calls into a journal; didScroll only counts.
class ScrollJournal : public ScrollViewDelegate {
public:
    Journal journal;
    int scrolls = 0;
    bool refuseScrollToTop = false;

    void didScroll(ScrollView&) override { ++scrolls; }
    void willBeginDragging(ScrollView&) override { journal.add("willBeginDragging"); }
    void didEndDragging(ScrollView&, bool willDecelerate) override {
        journal.add(willDecelerate ? "didEndDragging decelerate" : "didEndDragging");
    }
    void willBeginDecelerating(ScrollView&) override { journal.add("willBeginDecelerating"); }
    void didEndDecelerating(ScrollView&) override { journal.add("didEndDecelerating"); }
    void didEndScrollingAnimation(ScrollView&) override { journal.add("didEndScrollingAnimation"); }
    // Returning an empty optional leaves the choice to the scroll view's own setting; only an
    // explicit false refuses.
    std::optional<bool> shouldScrollToTop(ScrollView&) override {
        if (refuseScrollToTop) return false;
        return {};
    }
    void didScrollToTop(ScrollView&) override { journal.add("didScrollToTop"); }
};

class ScrollViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scroll = std::make_shared<ScrollView>(Rect(0, 0, 320, 480));
        window->addSubview(scroll);
        scroll->setDelegate(delegate);
    }
    // Three pages, each the view's 320-point width.
    void paged() {
        scroll->setContentSize({960, 480});
        scroll->setPagingEnabled(true);
    }
    void tall() { scroll->setContentSize({320, 2000}); }

    std::shared_ptr<ScrollView> scroll;
    std::shared_ptr<ScrollJournal> delegate = std::make_shared<ScrollJournal>();
};

TEST_F(ScrollViewTest, PagingSettlesOnOnePageAfterRelease) {
    struct Case {
        const char* what;
        double fromX, toX, seconds;
        double page;
    };
    for (auto c :
         {Case{"slow short drag returns", 250, 150, 1.0, 0},
          Case{"slow drag past half turns", 300, 100, 1.0, 1}, Case{"quick flick turns", 200, 160, 0.05, 1},
          Case{"flick before the first page stays", 100, 200, 0.05, 0}}) {
        SCOPED_TRACE(c.what);
        paged();
        scroll->setContentOffset({0, 0});
        // Clears the journal, so each case checks only its own calls.
        delegate->journal.take();
        drag({c.fromX, 200}, {c.toX, 200}, 10, c.seconds);
        EXPECT_FALSE(scroll->isDragging());
        // Waiting past the animation lets the snap to a page finish.
        advance(ScrollView::kAnimationDuration + 0.05);
        // The page index times the 320-point page width gives the offset the view settles on.
        EXPECT_EQ(scroll->contentOffset(), (Point{320 * c.page, 0}));
        EXPECT_FALSE(scroll->isDecelerating());
        auto lines = delegate->journal.take();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), "willBeginDragging");
        EXPECT_EQ(lines.back(), "didEndDecelerating");
    }
}

TEST_F(ScrollViewTest, DragFollowsTheFingerAndARestedReleaseStops) {
    tall();
    drag({100, 400}, {100, 200}, 10, 0.5, false);
    EXPECT_TRUE(scroll->isDragging());
    double offset = scroll->contentOffset().y;
    EXPECT_NEAR(offset, 190, 10);  // the first few points only start the drag
    EXPECT_GT(delegate->scrolls, 5);
    // Resting before the release leaves no speed, so the release does not decelerate.
    advance(0.3);
    window->sendTouch(TouchPhase::Ended, {100, 200});
    EXPECT_EQ(delegate->journal.take(), (Lines{"willBeginDragging", "didEndDragging"}));
    advance(1);
    EXPECT_EQ(scroll->contentOffset().y, offset);
}

TEST_F(ScrollViewTest, FlingDeceleratesWithinTheContent) {
    tall();
    drag({100, 400}, {100, 300}, 5, 0.05);
    double released = scroll->contentOffset().y;
    EXPECT_TRUE(scroll->isDecelerating());
    advance(0.1);
    EXPECT_GT(scroll->contentOffset().y, released);
    advance(5);
    EXPECT_FALSE(scroll->isDecelerating());
    // The largest offset here is 2000 - 480 = 1520.
    EXPECT_LE(scroll->contentOffset().y, scroll->maxContentOffset().y);
    EXPECT_EQ(delegate->journal.take(), (Lines{"willBeginDragging", "didEndDragging decelerate",
                                               "willBeginDecelerating", "didEndDecelerating"}));
    // A hard fling stops at the end of the content.
    drag({100, 400}, {100, 100}, 3, 0.03);
    advance(5);
    EXPECT_EQ(scroll->contentOffset().y, scroll->maxContentOffset().y);
}

TEST_F(ScrollViewTest, PullingPastTheTopBouncesBackUnlessBouncingIsOff) {
    tall();
    drag({100, 100}, {100, 300}, 10, 1.0, false);
    EXPECT_LT(scroll->contentOffset().y, -80);  // half the pull
    EXPECT_GT(scroll->contentOffset().y, -110);
    window->sendTouch(TouchPhase::Ended, {100, 300});
    EXPECT_TRUE(scroll->isDecelerating());
    // Letting go past the top decelerates back to zero within the animation duration.
    advance(ScrollView::kAnimationDuration + 0.05);
    EXPECT_EQ(scroll->contentOffset().y, 0);

    scroll->setBounces(false);
    drag({100, 100}, {100, 300}, 10, 1.0, false);
    // With bouncing off, the offset stays clamped at the top through the whole drag.
    EXPECT_EQ(scroll->contentOffset().y, 0);
    window->sendTouch(TouchPhase::Ended, {100, 300});
}

TEST_F(ScrollViewTest, TouchStopsADeceleration) {
    tall();
    drag({100, 400}, {100, 300}, 5, 0.05);
    advance(0.1);
    window->sendTouch(TouchPhase::Began, {100, 100});
    EXPECT_FALSE(scroll->isDecelerating());
    double stopped = scroll->contentOffset().y;
    advance(1);
    EXPECT_EQ(scroll->contentOffset().y, stopped);
    window->sendTouch(TouchPhase::Ended, {100, 100});
}

TEST_F(ScrollViewTest, AnimatedOffsetEndsOnTheClock) {
    tall();
    scroll->setContentOffset({0, 300}, true);
    // An animated offset does not move at once; it moves only as the clock advances.
    EXPECT_EQ(scroll->contentOffset().y, 0);
    advance(ScrollView::kAnimationDuration / 2);
    EXPECT_GT(scroll->contentOffset().y, 0);
    // No delegate call is logged while the animation runs.
    EXPECT_TRUE(delegate->journal.lines.empty());
    advance(ScrollView::kAnimationDuration / 2 + 0.02);
    EXPECT_EQ(scroll->contentOffset().y, 300);
    EXPECT_EQ(delegate->journal.take(), (Lines{"didEndScrollingAnimation"}));
    EXPECT_FALSE(scroll->isDecelerating());
}

TEST_F(ScrollViewTest, WheelStaysWithinTheLimitsAndTheInsets) {
    tall();
    scroll->setContentInset({64, 0, 50, 0});
    scroll->scrollBy(0, -1000);
    // The 64-point top inset lets the offset go to -64 and no further.
    EXPECT_EQ(scroll->contentOffset().y, -64);
    scroll->scrollBy(50, 5000);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 2000 + 50 - 480}));  // no sideways content
    scroll->setScrollEnabled(false);
    scroll->scrollBy(0, -100);
    drag({100, 100}, {100, 300});
    // With scrolling off, neither the wheel nor the drag moves the view, so it stays at 2000 + 50
    // - 480 = 1570.
    EXPECT_EQ(scroll->contentOffset().y, 1570);
    // Nothing was logged: the disabled drag never began.
    EXPECT_TRUE(delegate->journal.lines.empty());
}

TEST_F(ScrollViewTest, ScrollToTopAsksTheDelegate) {
    tall();
    scroll->setContentOffset({0, 500});
    delegate->refuseScrollToTop = true;
    // The delegate's false refuses; after that, the view's own scrollsToTop setting decides.
    EXPECT_FALSE(scroll->scrollToTop());
    delegate->refuseScrollToTop = false;
    scroll->setScrollsToTop(false);
    EXPECT_FALSE(scroll->scrollToTop());
    scroll->setScrollsToTop(true);
    EXPECT_TRUE(scroll->scrollToTop());
    advance(ScrollView::kAnimationDuration + 0.05);
    EXPECT_EQ(scroll->contentOffset().y, 0);
    EXPECT_EQ(delegate->journal.take(), (Lines{"didScrollToTop"}));
}

TEST_F(ScrollViewTest, ContentThatShrinksBelowTheOffsetBringsItBackToTheEnd) {
    struct Case {
        const char* what;
        EdgeInsets inset;
        Size before;
        Point offset;
        Size after;
        Point expected;
    };
    const EdgeInsets bars{64, 0, 50, 0};
    for (auto c : {
             // The largest offset is content plus bottom inset minus view size, and the smallest
             // is minus the top inset; for example, 1520 over content shrunk to 1000 clamps to
             // 1000 - 480 = 520, 500 stays because it is under 720, and content of 300 brings the
             // offset to 0.
             Case{"shrinks below the offset", {}, {320, 2000}, {0, 1520}, {320, 1000}, {0, 520}},
             Case{"shrinks, still past the view", {}, {320, 2000}, {0, 500}, {320, 1200}, {0, 500}},
             Case{"smaller than the view", {}, {320, 2000}, {0, 800}, {320, 300}, {0, 0}},
             Case{"with insets", bars, {320, 2000}, {0, 1570}, {320, 1000}, {0, 1000 + 50 - 480}},
             Case{"with insets, smaller than the view", bars, {320, 2000}, {0, 800}, {320, 300}, {0, -64}},
             Case{"sideways", {}, {960, 480}, {640, 0}, {500, 480}, {180, 0}},
         }) {
        SCOPED_TRACE(c.what);
        scroll->setContentInset(c.inset);
        scroll->setContentSize(c.before);
        scroll->setContentOffset(c.offset);
        delegate->scrolls = 0;
        scroll->setContentSize(c.after);
        EXPECT_EQ(scroll->contentOffset(), c.expected);
        // didScroll is counted once only when the clamp actually moved the offset.
        EXPECT_EQ(delegate->scrolls, c.expected == c.offset ? 0 : 1) << "the delegate hears the move";
    }
}

TEST_F(ScrollViewTest, ContentThatShrinksUnderTheFingerSettlesAtTheRelease) {
    tall();
    scroll->setContentOffset({0, 1520});
    drag({100, 400}, {100, 300}, 10, 1.0, false);
    double dragged = scroll->contentOffset().y;
    scroll->setContentSize({320, 1000});
    // During a drag the shrink does not clamp; the clamp waits for the release.
    EXPECT_EQ(scroll->contentOffset().y, dragged) << "the content does not jump under the finger";
    window->sendTouch(TouchPhase::Ended, {100, 300});
    advance(ScrollView::kAnimationDuration + 0.05);
    // After release the view bounces back to the new end, 1000 - 480 = 520.
    EXPECT_EQ(scroll->contentOffset().y, 520);
}

TEST_F(ScrollViewTest, ContentIsDrawnAndHitShiftedByTheOffset) {
    tall();
    auto inner = std::make_shared<View>(Rect(0, 500, 320, 50));
    scroll->addSubview(inner);
    scroll->setContentOffset({0, 480});
    // The inner view at y 500, minus the 480 offset, is drawn 20 points from the window's top.
    EXPECT_EQ(inner->convertPoint({0, 0}, nullptr), (Point{0, 20}));
    // hitTest takes a point in the scroll view's own coordinates, whose origin moves with the
    // offset, so 510 lands inside the inner view's span from 500 to 550.
    EXPECT_EQ(scroll->hitTest({10, 510}), inner);
}

}  // namespace
}  // namespace kit::navtest
