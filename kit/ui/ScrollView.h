#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kit/base/RunLoop.h"
#include "kit/ui/PanGestureRecognizer.h"
#include "kit/ui/View.h"

namespace kit {

class ScrollView;

// What a scroll view tells its delegate. Every hook is optional.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void didScroll(ScrollView&) {}
    virtual void willBeginDragging(ScrollView&) {}
    virtual void didEndDragging(ScrollView&, bool /*willDecelerate*/) {}
    virtual void willBeginDecelerating(ScrollView&) {}
    virtual void didEndDecelerating(ScrollView&) {}
    virtual void didEndScrollingAnimation(ScrollView&) {}
    virtual std::optional<bool> shouldScrollToTop(ScrollView&) { return {}; }
    virtual void didScrollToTop(ScrollView&) {}
};

// What follows a scroll view beside its one delegate (a pull-to-refresh header, a load-more
// footer). It hears the end of a drag before the view settles, so it can still change the insets
// the view settles within, and every change of the content size.
class ScrollViewObserver {
public:
    virtual ~ScrollViewObserver() = default;
    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillEndDragging(ScrollView&) {}
    virtual void scrollViewDidChangeContentSize(ScrollView&) {}
};

// A view whose content is larger than itself. The content offset is the bounds origin, so the
// subviews are drawn and hit-tested shifted by it. Its pan recognizer drags the content with the
// finger (also over buttons inside it); on release the view pages, decelerates or springs back
// inside its limits on the run-loop clock. A touch that does not become a drag reaches the
// content as usual.
class ScrollView : public View {
public:
    static constexpr double kAnimationDuration = 0.3;

    ScrollView();
    explicit ScrollView(const Rect& frame);
    ~ScrollView() override;

    Size contentSize() const { return contentSize_; }
    // Content that shrinks below the offset brings the offset back to its end, unless a finger or
    // a motion is moving it.
    void setContentSize(Size size);
    Point contentOffset() const { return bounds().origin; }
    // Animated, the offset moves over kAnimationDuration and the delegate hears
    // didEndScrollingAnimation at the end.
    void setContentOffset(Point offset, bool animated = false);
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(const EdgeInsets& inset);
    // The offsets at which the content's edges (with insets) meet the view's edges.
    Point minContentOffset() const;
    Point maxContentOffset() const;
    void scrollRectToVisible(const Rect& rect, bool animated);

    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool on) { pagingEnabled_ = on; }
    bool bounces() const { return bounces_; }
    void setBounces(bool on) { bounces_ = on; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool on) { alwaysBounceVertical_ = on; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool on) { alwaysBounceHorizontal_ = on; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool on) { scrollEnabled_ = on; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontalIndicator_; }
    void setShowsHorizontalScrollIndicator(bool on) { showsHorizontalIndicator_ = on; }
    bool showsVerticalScrollIndicator() const { return showsVerticalIndicator_; }
    void setShowsVerticalScrollIndicator(bool on) { showsVerticalIndicator_ = on; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool on) { scrollsToTop_ = on; }

    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // Kept weakly; an observer that is gone is forgotten.
    void addObserver(std::weak_ptr<ScrollViewObserver> observer);

    PanGestureRecognizer& panGestureRecognizer() const { return *pan_; }
    bool isTracking() const { return tracking_; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }

    // The host's wheel: moves the content at once by (dx, dy), kept within the limits.
    virtual void scrollBy(double dx, double dy);
    // The status bar tap: scrolls to the top, animated, when scrollsToTop allows it and the
    // delegate does not refuse. Answers whether it scrolled.
    bool scrollToTop();

    void touchesBegan(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

protected:
    // Called after every change of the offset, before the delegate hears didScroll.
    virtual void contentOffsetDidChange() {}
    // A touch that ended without becoming a drag (point in content coordinates).
    virtual void didTap(Point) {}
    // A drag began (subclasses drop highlights and the like).
    virtual void didBeginDragging() {}

private:
    struct Motion {
        double start = 0;
        double duration = 0;
        std::function<Point(double elapsed)> path;
        std::function<void()> done;
    };

    void setUp();
    bool shouldBeginPan(const PanGestureRecognizer& pan) const;
    void handlePan(PanGestureRecognizer& pan);
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    Point clamped(Point offset) const;
    void keepOffsetWithinContent();
    Point rubberBanded(Point offset) const;
    void applyOffset(Point offset);
    void notifyObservers(void (ScrollViewObserver::*hook)(ScrollView&));
    void startMotion(double duration, std::function<Point(double)> path, std::function<void()> done);
    void stopMotion();
    void stepMotion();
    void animateOffset(Point target, std::function<void()> done);
    void endDragging();
    Point pageTarget() const;
    void decelerate(Point velocity);
    void finishDecelerating();

    Size contentSize_;
    EdgeInsets contentInset_;
    bool pagingEnabled_ = false;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool scrollEnabled_ = true;
    bool showsHorizontalIndicator_ = true;
    bool showsVerticalIndicator_ = true;
    bool scrollsToTop_ = true;
    std::weak_ptr<ScrollViewDelegate> delegate_;
    std::vector<std::weak_ptr<ScrollViewObserver>> observers_;

    bool tracking_ = false;
    bool dragging_ = false;
    bool decelerating_ = false;
    bool touchStoppedMotion_ = false;
    Point offsetAtDragStart_;
    Point velocity_;  // points per second, in the content's direction (against the finger)
    std::shared_ptr<PanGestureRecognizer> pan_;

    std::optional<Motion> motion_;
    TimerId motionTimer_ = 0;
};

}  // namespace kit
