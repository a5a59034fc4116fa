/*
 * Scrolls content by moving the view's bounds origin, which is the content offset, between limits
 * set by the content size, the insets and the bounds. A pan drags the offset and rubber-bands past
 * the limits. On release, endDragging picks a page, a fling or a snap back and runs it as a Motion
 * that a RunLoop timer steps at 60 frames a second. Every change goes through applyOffset, which
 * tells the subclass hook, then the observers, then the delegate. A touch stops a running motion,
 * and a touch that neither drags nor stops motion counts as a tap.
 */
#include "kit/ui/ScrollView.h"

#include <cmath>

namespace kit {

namespace {

constexpr double kFrameInterval = 1.0 / 60;
// Finger speeds (points per second) that decide between stopping, flinging and turning a page.
constexpr double kFlingSpeed = 50;
// Above this speed, a paged drag turns one page in the direction of the flick.
constexpr double kPageTurnSpeed = 300;
// Deceleration: the speed falls as e^(-rate * t) and motion ends below kStopSpeed.
constexpr double kDecelerationRate = 2.0;
// Below this speed, a decelerating motion counts as stopped.
constexpr double kStopSpeed = 10;

double easeOut(double t) {
    // Cubic ease-out: t = 0.5 gives 0.875, so most of an animation's distance is covered early.
    return 1 - std::pow(1 - t, 3);
}

Point lerp(Point from, Point to, double t) {
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

double clampTo(double value, double low, double high) {
    return std::max(low, std::min(value, high));
}

// Distance covered after `t` seconds by a decelerating motion that started at `speed`.
double decelerated(double speed, double t) {
    // As t grows the distance tends to speed / kDecelerationRate: at 1000 points per second, that
    // is 500 points.
    return speed / kDecelerationRate * (1 - std::exp(-kDecelerationRate * t));
}

// How long a decelerating motion from `start` at `speed` runs before it stops or reaches a limit.
double decelerationTime(double start, double speed, double low, double high) {
    if (std::abs(speed) <= kStopSpeed) return 0;
    // The time for the speed to fall to kStopSpeed: from 1000, ln(100) / 2, which is about 2.3
    // seconds.
    double stopTime = std::log(std::abs(speed) / kStopSpeed) / kDecelerationRate;
    double limit = speed > 0 ? high : low;
    double room = (limit - start) * kDecelerationRate / speed;  // share of the full distance to the limit
    if (room >= 1) return stopTime;
    if (room <= 0) return 0;
    // Solves decelerated() for the distance to the limit. With 250 of the 500 points of room (room
    // 0.5), the motion meets the limit after ln 2 / 2, about 0.35 seconds.
    return std::min(stopTime, -std::log(1 - room) / kDecelerationRate);
}

}  // namespace

ScrollView::ScrollView() {
    setUp();
}

ScrollView::ScrollView(const Rect& frame) : View(frame) {
    setUp();
}

ScrollView::~ScrollView() {
    // The motion timer's callback holds this, so the timer is cancelled before the view goes.
    RunLoop::main().cancel(motionTimer_);
}

void ScrollView::setContentSize(Size size) {
    setNeedsLayout();
    // Layout is requested even when the size is unchanged; observers hear only of a real change.
    if (size == contentSize_) return;
    contentSize_ = size;
    notifyObservers(&ScrollViewObserver::scrollViewDidChangeContentSize);
    keepOffsetWithinContent();
}

// Content that shrank below the offset (rows deleted at the end of a list) would leave the view
// scrolled past its end, the first rows cut under a bar, until the next touch: at rest the offset
// comes back to the new end. A drag, a deceleration or an animation settles within the limits of
// its own; an offset above the top (a refreshing header's) is not the content's to change.
void ScrollView::keepOffsetWithinContent() {
    if (dragging_ || motion_) return;
    Point offset = contentOffset(), high = maxContentOffset();
    // Only lowers the offset to the new maximum; the offset is never raised toward the minimum
    // here.
    applyOffset({std::min(offset.x, high.x), std::min(offset.y, high.y)});
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    stopMotion();
    if (!animated) {
        applyOffset(offset);
        return;
    }
    // Only the animated form tells the delegate that a scrolling animation has ended.
    animateOffset(offset, [this] {
        if (auto delegate = delegate_.lock()) delegate->didEndScrollingAnimation(*this);
    });
}

void ScrollView::setContentInset(const EdgeInsets& inset) {
    contentInset_ = inset;
    setNeedsLayout();
}

Point ScrollView::minContentOffset() const {
    return {-contentInset_.left, -contentInset_.top};
}

Point ScrollView::maxContentOffset() const {
    Point low = minContentOffset();
    // For 1000 points of content in a 600-point view with no insets, the maximum y is 400. Content
    // shorter than the view leaves the maximum equal to the minimum.
    return {std::max(low.x, contentSize_.width + contentInset_.right - bounds().width()),
            std::max(low.y, contentSize_.height + contentInset_.bottom - bounds().height())};
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
    Point offset = contentOffset();
    Size size = bounds().size;
    // The top edge is checked first, so for a rect taller than the view, its top is what shows.
    if (rect.minY() < offset.y)
        offset.y = rect.minY();
    else if (rect.maxY() > offset.y + size.height)
        offset.y = rect.maxY() - size.height;
    if (rect.minX() < offset.x)
        offset.x = rect.minX();
    else if (rect.maxX() > offset.x + size.width)
        offset.x = rect.maxX() - size.width;
    // The result is kept within the limits, so a rect near the end cannot scroll the view past it.
    setContentOffset(clamped(offset), animated);
}

void ScrollView::scrollBy(double dx, double dy) {
    if (!scrollEnabled_) return;
    stopMotion();
    Point offset = contentOffset();
    // Only axes the view can scroll move, and the result stays within the limits with no rubber
    // banding.
    applyOffset(clamped(
        {offset.x + (canScrollHorizontally() ? dx : 0), offset.y + (canScrollVertically() ? dy : 0)}));
}

bool ScrollView::scrollToTop() {
    if (!scrollsToTop_) return false;
    auto delegate = delegate_.lock();
    // A delegate that gives no answer lets the scroll go ahead.
    if (delegate && !delegate->shouldScrollToTop(*this).value_or(true)) return false;
    stopMotion();
    animateOffset({contentOffset().x, minContentOffset().y}, [this] {
        if (auto delegate = delegate_.lock()) delegate->didScrollToTop(*this);
    });
    return true;
}

bool ScrollView::canScrollHorizontally() const {
    // The insets count toward the extent; alwaysBounceHorizontal_ lets the view scroll even when
    // the content fits.
    double extent = contentSize_.width + contentInset_.left + contentInset_.right;
    return scrollEnabled_ && (extent > bounds().width() || alwaysBounceHorizontal_);
}

bool ScrollView::canScrollVertically() const {
    double extent = contentSize_.height + contentInset_.top + contentInset_.bottom;
    return scrollEnabled_ && (extent > bounds().height() || alwaysBounceVertical_);
}

Point ScrollView::clamped(Point offset) const {
    Point low = minContentOffset(), high = maxContentOffset();
    return {clampTo(offset.x, low.x, high.x), clampTo(offset.y, low.y, high.y)};
}

// Past a limit the content moves at half the finger's speed; without bounce it stops there.
Point ScrollView::rubberBanded(Point offset) const {
    Point limit = clamped(offset);
    if (!bounces_) return limit;
    // Beyond a maximum of 800, a requested offset of 900 shows at 850.
    return {limit.x + (offset.x - limit.x) / 2, limit.y + (offset.y - limit.y) / 2};
}

void ScrollView::applyOffset(Point offset) {
    // An unchanged offset tells nobody.
    if (offset == contentOffset()) return;
    View::setBounds({offset, bounds().size});
    contentOffsetDidChange();
    notifyObservers(&ScrollViewObserver::scrollViewDidScroll);
    if (auto delegate = delegate_.lock()) delegate->didScroll(*this);
}

void ScrollView::addObserver(std::weak_ptr<ScrollViewObserver> observer) {
    observers_.push_back(std::move(observer));
}

void ScrollView::notifyObservers(void (ScrollViewObserver::*hook)(ScrollView&)) {
    // Observers that have gone away are dropped before the others are told.
    std::erase_if(observers_, [](const auto& observer) { return observer.expired(); });
    for (const auto& observer : observers_)
        if (auto live = observer.lock()) (live.get()->*hook)(*this);
}

void ScrollView::startMotion(double duration, std::function<Point(double)> path, std::function<void()> done) {
    stopMotion();
    motion_ = Motion{RunLoop::main().now(), duration, std::move(path), std::move(done)};
    // A new motion replaces any running one, because stopMotion runs first.
    motionTimer_ = RunLoop::main().every(kFrameInterval, [this] { stepMotion(); });
}

void ScrollView::stopMotion() {
    RunLoop::main().cancel(motionTimer_);
    motionTimer_ = 0;
    motion_.reset();
    decelerating_ = false;
}

void ScrollView::stepMotion() {
    if (!motion_) return;
    double elapsed = RunLoop::main().now() - motion_->start;
    if (elapsed < motion_->duration) {
        applyOffset(motion_->path(elapsed));
        return;
    }
    // The motion is taken out and its timer cancelled before done runs, so done can start a new
    // motion that this method will not then clear. The last step lands exactly on path(duration).
    Motion finished = std::move(*motion_);
    RunLoop::main().cancel(motionTimer_);
    motionTimer_ = 0;
    motion_.reset();
    applyOffset(finished.path(finished.duration));
    if (finished.done) finished.done();
}

void ScrollView::animateOffset(Point target, std::function<void()> done) {
    Point from = contentOffset();
    startMotion(
        kAnimationDuration,
        [from, target](double t) { return lerp(from, target, easeOut(t / kAnimationDuration)); },
        std::move(done));
}

void ScrollView::setUp() {
    setClipsToBounds(true);
    // The handler and shouldBegin both capture this; pan_ holds the recognizer they belong to.
    pan_ = std::make_shared<PanGestureRecognizer>([this](PanGestureRecognizer& pan) { handlePan(pan); });
    pan_->shouldBegin = [this](GestureRecognizer&) { return shouldBeginPan(*pan_); };
    addGestureRecognizer(pan_);
}

// A drag along an axis the view cannot scroll is left to the content (a table row's swipe).
bool ScrollView::shouldBeginPan(const PanGestureRecognizer& pan) const {
    if (!scrollEnabled_) return false;
    Point moved = pan.translationInView(nullptr);
    // Equal movement on both axes counts as vertical.
    bool sideways = std::abs(moved.x) > std::abs(moved.y);
    return sideways ? canScrollHorizontally() : canScrollVertically();
}

void ScrollView::handlePan(PanGestureRecognizer& pan) {
    switch (pan.state()) {
        case GestureState::Began:
            stopMotion();
            dragging_ = true;
            offsetAtDragStart_ = contentOffset();
            // The translation restarts from zero, so Changed measures the drag from
            // offsetAtDragStart_.
            pan.setTranslation({}, nullptr);
            didBeginDragging();
            if (auto delegate = delegate_.lock()) delegate->willBeginDragging(*this);
            break;
        case GestureState::Changed: {
            Point moved = pan.translationInView(nullptr);
            Point offset = offsetAtDragStart_;
            if (canScrollHorizontally()) offset.x -= moved.x;
            if (canScrollVertically()) offset.y -= moved.y;
            applyOffset(rubberBanded(offset));
            break;
        }
        case GestureState::Ended: {
            Point finger = pan.velocityInView(nullptr);
            // The finger's velocity is negated because moving the finger down lowers the offset.
            velocity_ = {-finger.x, -finger.y};
            endDragging();
            break;
        }
        case GestureState::Cancelled:
            // A cancelled drag never flings; it only settles within the limits or on a page.
            velocity_ = {};
            endDragging();
            break;
        default:
            break;
    }
}

// A touch stops a running deceleration or animation; such a touch selects nothing.
void ScrollView::touchesBegan(const Touch&) {
    // Records whether this touch interrupted a motion, before stopMotion clears it.
    touchStoppedMotion_ = motion_.has_value();
    stopMotion();
    tracking_ = true;
}

void ScrollView::touchesEnded(const Touch& touch) {
    if (!tracking_) return;
    tracking_ = false;
    if (!dragging_ && !touchStoppedMotion_) didTap(touch.locationIn(this));
}

void ScrollView::touchesCancelled(const Touch&) {
    tracking_ = false;
}

void ScrollView::endDragging() {
    dragging_ = false;
    // dragging_ is already false when the observers hear willEndDragging.
    notifyObservers(&ScrollViewObserver::scrollViewWillEndDragging);
    Point offset = contentOffset();
    Point target = pagingEnabled_ ? pageTarget() : clamped(offset);
    // A fling needs the offset to be within the limits and a speed above kFlingSpeed on some axis;
    // an offset past a limit animates back to it instead.
    bool fling = !pagingEnabled_ && target == offset &&
                 std::max(std::abs(velocity_.x), std::abs(velocity_.y)) > kFlingSpeed;
    bool willDecelerate = target != offset || fling;
    if (auto delegate = delegate_.lock()) delegate->didEndDragging(*this, willDecelerate);
    if (!willDecelerate) return;
    if (auto delegate = delegate_.lock()) delegate->willBeginDecelerating(*this);
    if (fling)
        decelerate(velocity_);
    else
        animateOffset(target, [this] { finishDecelerating(); });
    // Set after the motion starts, because startMotion's own stopMotion clears this flag.
    decelerating_ = true;
}

// One page per swipe: a quick flick turns to the neighbour of the page the drag started on,
// a slow drag settles on the nearest page.
Point ScrollView::pageTarget() const {
    Size page = bounds().size;
    Point offset = contentOffset();
    auto axis = [](double start, double now, double speed, double size) {
        if (size <= 0) return now;
        double first = std::round(start / size);
        // With a page height of 500 and a drag that started at 1000 (page 2), a speed above 300
        // targets 1500 and a speed below -300 targets 500. Otherwise a stop at 1300 rounds to 1500
        // and a stop at 1200 rounds to 1000.
        if (speed > kPageTurnSpeed) return (first + 1) * size;
        if (speed < -kPageTurnSpeed) return (first - 1) * size;
        return std::round(now / size) * size;
    };
    Point target{
        canScrollHorizontally() ? axis(offsetAtDragStart_.x, offset.x, velocity_.x, page.width) : offset.x,
        canScrollVertically() ? axis(offsetAtDragStart_.y, offset.y, velocity_.y, page.height) : offset.y};
    // clamped keeps a turn away from the first or last page inside the content.
    return clamped(target);
}

void ScrollView::decelerate(Point velocity) {
    Point from = contentOffset();
    Point low = minContentOffset(), high = maxContentOffset();
    Point speed{canScrollHorizontally() ? velocity.x : 0, canScrollVertically() ? velocity.y : 0};
    // The longer time of the two axes runs the motion. The axis that would stop sooner keeps
    // creeping below kStopSpeed, and clamped holds any axis that reaches a limit.
    double duration = std::max(decelerationTime(from.x, speed.x, low.x, high.x),
                               decelerationTime(from.y, speed.y, low.y, high.y));
    startMotion(
        duration,
        [this, from, speed](double t) {
            return clamped({from.x + decelerated(speed.x, t), from.y + decelerated(speed.y, t)});
        },
        [this] { finishDecelerating(); });
}

void ScrollView::finishDecelerating() {
    decelerating_ = false;
    if (auto delegate = delegate_.lock()) delegate->didEndDecelerating(*this);
}

}  // namespace kit
