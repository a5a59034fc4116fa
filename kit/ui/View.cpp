/*
 * Implements View's geometry, hierarchy, drawing, hit testing and first-responder handling.
 * bounds_, center_ and transform_ are stored; frame and coordinate conversions are derived from
 * them through placement on the layer's model values, and each setter reports to ViewAnimation
 * before changing a value. Every hierarchy change runs through place and detachSubview, which send
 * the will and did notifications in a fixed order. drawHierarchy draws presentation values and
 * skips subviews covered by an opaque sibling or lying off the canvas; first-responder state lives
 * in the Window, with shouldEndEditing and didEndEditing as hooks.
 */
#include "kit/ui/View.h"

#include <algorithm>
#include <cmath>

#include "kit/base/Reversed.h"
#include "kit/ui/GestureRecognizer.h"
#include "kit/ui/ViewAnimation.h"
#include "kit/ui/Window.h"

namespace kit {

namespace {

// Own (bounds) coordinates to the superview's, for the given values: the bounds' middle sits on
// the position, turned by the transform around it.
AffineTransform placement(const LayerValues& values) {
    const Rect& b = values.bounds;
    // For bounds {0,0,100,50}, position (200,100) and no transform, the point (0,0) goes to
    // (−50,−25) and then to (150,75), the frame's top-left.
    return AffineTransform::translation(-b.x() - b.width() / 2, -b.y() - b.height() / 2)
        .concat(values.transform)
        .concat(AffineTransform::translation(values.position.x, values.position.y));
}

// One axis of an autoresizing view: the flexible parts (start margin, length, end margin) share
// the change of the superview's size in proportion to their sizes, or evenly when all are zero.
struct Span {
    double start, length;
};

Span resizeSpan(Span span, double oldTotal, double newTotal, bool flexStart, bool flexLength, bool flexEnd) {
    // The third part is the end margin: what the old total leaves after start and length.
    double parts[3] = {span.start, span.length, oldTotal - span.start - span.length};
    bool flexible[3] = {flexStart, flexLength, flexEnd};
    double flexibleSum = 0;
    int flexibleCount = 0;
    for (int i = 0; i < 3; ++i) {
        if (!flexible[i]) continue;
        flexibleSum += parts[i];
        ++flexibleCount;
    }
    // No flexible part: the span keeps its place and size.
    if (flexibleCount == 0) return span;
    double delta = newTotal - oldTotal;
    // Only start and length are written back; the end margin takes what remains. From 300 to 400
    // with start 50, length 100, end 150 and flexible length and end: length gains 100 × 100 / 250
    // = 40, so the span becomes {50,140} and the end margin 210.
    for (int i = 0; i < 2; ++i) {
        if (!flexible[i]) continue;
        // When every flexible part is zero the change is split evenly among them.
        parts[i] += flexibleSum > 0 ? delta * parts[i] / flexibleSum : delta / flexibleCount;
    }
    return {parts[0], parts[1]};
}

Path boundsPath(const Rect& bounds, double cornerRadius) {
    Path path;
    // A zero or negative radius gives a plain rectangle.
    if (cornerRadius > 0)
        path.addRoundedRect(bounds, cornerRadius);
    else
        path.addRect(bounds);
    return path;
}

}  // namespace

Point Touch::locationIn(const View* view) const {
    // A null view means window coordinates, returned as they are.
    return view ? view->convertPointFrom(locationInWindow, nullptr) : locationInWindow;
}

Point Touch::previousLocationIn(const View* view) const {
    return view ? view->convertPointFrom(previousLocationInWindow, nullptr) : previousLocationInWindow;
}

View::View() = default;

// The bounds start at the origin and the center is the frame's center.
View::View(const Rect& frame) : bounds_({0, 0}, frame.size), center_(frame.center()) {}

View::~View() {
    // Subviews still owned elsewhere are left with no superview instead of one pointing at this
    // destroyed view.
    for (auto& subview : subviews_) subview->superview_ = nullptr;
    for (auto& recognizer : gestures_) recognizer->setView(nullptr);
}

// Geometry

Rect View::frame() const {
    // The frame is not stored: it is the bounds mapped into the superview.
    return transformToSuperview().apply(bounds_);
}

void View::setFrame(const Rect& frame) {
    Size size = frame.size;
    const auto& t = transform_;
    if (!t.isIdentity()) {
        // A pure scale divides the frame's size back: scale 2 and a 200×100 frame give 100×50
        // bounds. A rotation or shear keeps the bounds' size and only moves the center.
        bool scaleOnly = t.b == 0 && t.c == 0 && t.a != 0 && t.d != 0;
        size = scaleOnly ? Size{frame.width() / std::abs(t.a), frame.height() / std::abs(t.d)} : bounds_.size;
    }
    setBoundsSize(size);
    setCenter(frame.center());
}

void View::setBoundsSize(Size size) {
    setBounds({bounds_.origin, size});
}

void View::setBounds(const Rect& bounds) {
    // Equal bounds: no animation report and no layout.
    if (bounds == bounds_) return;
    ViewAnimation::willChange(*this, "bounds");
    Size oldSize = bounds_.size;
    bounds_ = bounds;
    // A change of origin alone (scrolling) neither resizes subviews nor asks for layout.
    if (oldSize == bounds_.size) return;
    resizeSubviews(oldSize);
    setNeedsLayout();
}

void View::setCenter(Point center) {
    if (center == center_) return;
    ViewAnimation::willChange(*this, "position");
    center_ = center;
}

void View::setTransform(const AffineTransform& transform) {
    if (transform == transform_) return;
    ViewAnimation::willChange(*this, "transform");
    transform_ = transform;
}

void View::resizeSubviews(Size oldSize) {
    if (!autoresizesSubviews_) return;
    for (auto& subview : subviews_) {
        unsigned mask = subview->autoresizingMask_;
        if (mask == AutoresizingNone) continue;
        // Each subview's frame is resized against the old size and the new bounds.
        Rect f = subview->frame();
        Span x = resizeSpan({f.x(), f.width()}, oldSize.width, bounds_.width(), mask & FlexibleLeftMargin,
                            mask & FlexibleWidth, mask & FlexibleRightMargin);
        Span y = resizeSpan({f.y(), f.height()}, oldSize.height, bounds_.height(), mask & FlexibleTopMargin,
                            mask & FlexibleHeight, mask & FlexibleBottomMargin);
        subview->setFrame({x.start, y.start, x.length, y.length});
    }
}

AffineTransform View::transformToSuperview() const {
    return placement(layer_.modelValues());
}

// Hierarchy

void View::addSubview(std::shared_ptr<View> view) {
    // Adding a view that is already a subview brings it to the front.
    if (view && view->superview_ == this) return bringSubviewToFront(view.get());
    insertSubview(std::move(view), subviews_.size());
}

void View::insertSubview(std::shared_ptr<View> view, std::size_t index) {
    place(std::move(view), index);
}

void View::insertSubviewAbove(std::shared_ptr<View> view, const View* sibling) {
    std::size_t index = indexOf(sibling);
    // A sibling not found gives the size, so the view goes on top.
    place(std::move(view), index < subviews_.size() ? index + 1 : subviews_.size());
}

void View::insertSubviewBelow(std::shared_ptr<View> view, const View* sibling) {
    std::size_t index = indexOf(sibling);
    place(std::move(view), index < subviews_.size() ? index : subviews_.size());
}

void View::bringSubviewToFront(const View* view) {
    std::size_t index = indexOf(view);
    if (index < subviews_.size()) place(subviews_[index], subviews_.size());
}

void View::sendSubviewToBack(const View* view) {
    std::size_t index = indexOf(view);
    if (index < subviews_.size()) place(subviews_[index], 0);
}

void View::exchangeSubviews(std::size_t first, std::size_t second) {
    // Out-of-range indices do nothing.
    if (first < subviews_.size() && second < subviews_.size()) std::swap(subviews_[first], subviews_[second]);
}

std::size_t View::indexOf(const View* view) const {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == view; });
    // A view not found gives subviews_.size().
    return std::size_t(it - subviews_.begin());
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a copy, as callers pass an element of subviews_
void View::place(std::shared_ptr<View> view, std::size_t index) {
    // Refuses null and refuses this view itself or any of its ancestors, which would make a cycle.
    if (!view || isDescendantOf(view.get())) return;
    if (view->superview_ == this) {
        std::size_t from = indexOf(view.get());
        subviews_.erase(subviews_.begin() + std::ptrdiff_t(from));
        // The index counts positions before the erase; bringing index 1 of 4 to front passes 4,
        // which becomes 3, the end of the shortened list.
        if (index > from) --index;
        subviews_.insert(subviews_.begin() + std::ptrdiff_t(std::min(index, subviews_.size())), view);
        return;
    }
    // Both windows are read before anything moves, since window() follows the superview chain.
    Window* oldWindow = view->window();
    Window* newWindow = window();
    view->willMoveToSuperview(this);
    if (oldWindow != newWindow) view->notifyWillMoveToWindow(newWindow);
    // The old superview lets go only after the view has been told it will move.
    if (view->superview_) view->superview_->detachSubview(*view);
    subviews_.insert(subviews_.begin() + std::ptrdiff_t(std::min(index, subviews_.size())), view);
    // The view joins the list and gets its superview before the did notifications, so they see the
    // new hierarchy.
    view->superview_ = this;
    if (oldWindow != newWindow) view->notifyDidMoveToWindow();
    view->didMoveToSuperview();
    didAddSubview(view.get());
    setNeedsLayout();
}

std::shared_ptr<View> View::detachSubview(View& view) {
    willRemoveSubview(&view);
    std::size_t index = indexOf(&view);
    // The copy keeps the view alive past the erase and hands it to the caller.
    auto kept = subviews_[index];
    subviews_.erase(subviews_.begin() + std::ptrdiff_t(index));
    view.superview_ = nullptr;
    setNeedsLayout();
    return kept;
}

void View::removeFromSuperview() {
    if (!superview_) return;
    Window* oldWindow = window();
    willMoveToSuperview(nullptr);
    if (oldWindow) notifyWillMoveToWindow(nullptr);
    // Holding the returned pointer keeps this view alive until its last notifications have run.
    auto self = superview_->detachSubview(*this);
    if (oldWindow) notifyDidMoveToWindow();
    didMoveToSuperview();
}

void View::notifyWillMoveToWindow(Window* newWindow) {
    // The old window is told first, then this view, then its subviews top-down.
    if (Window* oldWindow = window()) oldWindow->viewWillLeave(*this);
    willMoveToWindow(newWindow);
    for (auto subview : subviews_)  // NOLINT(performance-for-range-copy): keeps it while it is told
        subview->notifyWillMoveToWindow(newWindow);
}

void View::notifyDidMoveToWindow() {
    didMoveToWindow();
    // Subviews are told after their superview.
    for (auto subview : subviews_)  // NOLINT(performance-for-range-copy): keeps it while it is told
        subview->notifyDidMoveToWindow();
}

bool View::isDescendantOf(const View* view) const {
    // The view counts as its own descendant.
    for (const View* v = this; v; v = v->superview_) {
        if (v == view) return true;
    }
    return false;
}

const View* View::root() const {
    const View* v = this;
    while (v->superview_) v = v->superview_;
    return v;
}

Window* View::window() const {
    // Only the root's window_ counts.
    return root()->window_;
}

std::shared_ptr<View> View::viewWithTag(int tag) {
    // Depth-first: this view, then each subview's subtree in order.
    if (tag_ == tag) return std::static_pointer_cast<View>(shared_from_this());
    for (auto& subview : subviews_) {
        if (auto found = subview->viewWithTag(tag)) return found;
    }
    return nullptr;
}

// Appearance

void View::setHidden(bool hidden) {
    hidden_ = hidden;
}

void View::setAlpha(double alpha) {
    // Clamped before comparing, so 1.5 on a view at 1 changes nothing.
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha == alpha_) return;
    ViewAnimation::willChange(*this, "opacity");
    alpha_ = alpha;
}

void View::setBackgroundColor(const Color& color) {
    if (color == backgroundColor_) return;
    ViewAnimation::willChange(*this, "backgroundColor");
    backgroundColor_ = color;
}

// Layout

void View::layoutIfNeeded() {
    if (needsLayout_) {
        // Cleared before layoutSubviews, so a setNeedsLayout made during layout remains for the
        // next pass.
        needsLayout_ = false;
        layoutSubviews();
    }
    auto subviews = subviews_;  // layout may add or remove views
    // Subviews are visited whether or not this view needed layout.
    for (auto& subview : subviews) subview->layoutIfNeeded();
}

Size View::sizeThatFits(Size) const {
    return bounds_.size;
}

void View::sizeToFit() {
    Rect f = frame();
    f.size = sizeThatFits(f.size);
    setFrame(f);
}

// Coordinates

AffineTransform View::transformToRoot() const {
    AffineTransform t;
    // Collects each view's placement up to the root, leaving out the root's own.
    for (const View* v = this; v->superview_; v = v->superview_) t = t.concat(v->transformToSuperview());
    return t;
}

// Windows are placed on the screen by their frames; other roots are taken to be at its origin.
AffineTransform View::transformToScreen() const {
    const View* top = root();
    AffineTransform t = transformToRoot();
    return top->window_ ? t.concat(top->transformToSuperview()) : t;
}

Point View::convertPoint(Point point, const View* to) const {
    // A null target means root coordinates, not screen ones.
    if (!to) return transformToRoot().apply(point);
    // Goes through the screen: this view to the screen, then back through the target's inverse, so
    // views of different roots can convert.
    return to->transformToScreen().inverted().apply(transformToScreen().apply(point));
}

Point View::convertPointFrom(Point point, const View* from) const {
    if (!from) return transformToRoot().inverted().apply(point);
    return from->convertPoint(point, this);
}

Rect View::convertRect(const Rect& rect, const View* to) const {
    if (!to) return transformToRoot().apply(rect);
    return to->transformToScreen().inverted().apply(transformToScreen().apply(rect));
}

Rect View::convertRectFrom(const Rect& rect, const View* from) const {
    if (!from) return transformToRoot().inverted().apply(rect);
    return from->convertRect(rect, this);
}

// Drawing

void View::drawRect(Canvas&, const Rect&) {}

void View::drawHierarchy(Canvas& canvas) {
    LayerValues values = layer_.presentation();
    // Hidden or fully transparent: neither the view nor its subviews are drawn.
    if (hidden_ || values.opacity <= 0) return;
    // A translucent view fades as one picture: its parts do not show through one another.
    bool translucent = values.opacity < 1;
    if (translucent)
        canvas.beginGroup(values.opacity);
    else
        canvas.save();
    // Background and shadow go under the clip and content; the border is drawn after the clip is
    // undone, over the subviews.
    drawDecorations(canvas, values, false);
    canvas.save();
    if (layer_.masksToBounds) canvas.clip(boundsPath(values.bounds, values.cornerRadius));
    drawRect(canvas, values.bounds);
    auto subviews = subviews_;  // drawing may change the list
    // Subviews under one that hides the whole canvas (a full-screen picture) cost nothing to draw.
    std::vector<LayerValues> placed(subviews.size());
    std::size_t first = subviews.size();
    // Scans from the topmost subview down and stops at the first that covers the whole canvas;
    // only it and those above are drawn. Entries of placed below it stay unset and unused.
    while (first > 0) {
        --first;
        placed[first] = subviews[first]->layer_.presentation();
        if (subviews[first]->hidesCanvas(canvas, placed[first])) break;
    }
    for (std::size_t i = first; i < subviews.size(); ++i) {
        AffineTransform toHere = placement(placed[i]);
        // Rows and tiles scrolled far off the screen cost nothing to draw.
        if (!canvas.mayShow(toHere.apply(subviews[i]->paintedRect(placed[i])))) continue;
        canvas.save();
        canvas.concat(toHere);
        subviews[i]->drawHierarchy(canvas);
        canvas.restore();
    }
    canvas.restore();
    drawDecorations(canvas, values, true);
    if (translucent)
        canvas.endGroup();
    else
        canvas.restore();
}

bool View::hidesCanvas(const Canvas& canvas, const LayerValues& values) const {
    // Only a visible, fully opaque view with an opaque background and square corners can hide what
    // lies under it.
    if (hidden_ || values.opacity < 1 || !paintsBoundsOpaquely(values)) return false;
    AffineTransform toCanvas = placement(values);
    // Only an unrotated, unsheared placement is tested, so the mapped bounds are the area actually
    // filled.
    return toCanvas.b == 0 && toCanvas.c == 0 && canvas.covers(toCanvas.apply(values.bounds));
}

bool View::paintsBoundsOpaquely(const LayerValues& values) const {
    return values.backgroundColor.a >= 1 && values.cornerRadius <= 0;
}

// The part of its own coordinates that the view may paint with the given values: its bounds and
// shadow and, unless it clips them, what its subviews paint.
Rect View::paintedRect(const LayerValues& values) const {
    Rect painted = values.bounds;
    if (values.shadowOpacity > 0)
        painted =
            painted.united(values.bounds.offsetBy(layer_.shadowOffset.width, layer_.shadowOffset.height));
    // A view that clips its bounds paints nowhere its subviews go beyond.
    if (layer_.masksToBounds) return painted;
    for (auto& subview : subviews_) {
        if (subview->hidden_) continue;
        LayerValues placed = subview->layer_.presentation();
        painted = painted.united(placement(placed).apply(subview->paintedRect(placed)));
    }
    return painted;
}

// The shadow and background under the content, or the border over it.
void View::drawDecorations(Canvas& canvas, const LayerValues& values, bool border) {
    if (border) {
        if (values.borderWidth <= 0 || values.borderColor.isClear()) return;
        // Stroking a path inset by half the width puts the outer edge on the bounds; the radius
        // shrinks by the same amount, not below zero. Width 4 and radius 10 give a path inset by 2
        // with radius 8.
        double inset = values.borderWidth / 2;
        Path path =
            boundsPath(values.bounds.insetBy(inset, inset), std::max(0.0, values.cornerRadius - inset));
        canvas.stroke(path, values.borderColor, StrokeStyle{values.borderWidth, {}, 0});
        return;
    }
    // The shadow is an offset copy of the background shape, so a clear background draws no shadow
    // either.
    if (values.backgroundColor.isClear()) return;
    Path shape = boundsPath(values.bounds, values.cornerRadius);
    if (values.shadowOpacity > 0 && !layer_.shadowColor.isClear()) {
        // The shadow's alpha is its color's alpha times the shadow opacity.
        Color shadow = layer_.shadowColor.withAlpha(layer_.shadowColor.a * values.shadowOpacity);
        canvas.save();
        canvas.translate(layer_.shadowOffset.width, layer_.shadowOffset.height);
        canvas.fill(shape, shadow);
        canvas.restore();
    }
    canvas.fill(shape, values.backgroundColor);
}

// Animations

void View::animate(double duration, const std::function<void()>& changes, Completion completion) {
    // No delay and no options.
    animate(duration, 0, AnimationOptionNone, changes, std::move(completion));
}

void View::animate(double duration, double delay, unsigned options, const std::function<void()>& changes,
                   Completion completion) {
    // No damping ratio marks a plain, non-spring animation.
    ViewAnimation::run({duration, delay, options, std::nullopt, 0}, changes, std::move(completion));
}

void View::animateWithSpring(double duration, double delay, double dampingRatio, double velocity,
                             unsigned options, const std::function<void()>& changes, Completion completion) {
    ViewAnimation::run({duration, delay, options, dampingRatio, velocity}, changes, std::move(completion));
}

void View::performWithoutAnimation(const std::function<void()>& changes) {
    ViewAnimation::performWithoutAnimation(changes);
}

// Touches

std::shared_ptr<View> View::hitTest(Point point) {
    // A hidden, non-interactive, nearly transparent view, or a point outside it, hides its whole
    // subtree from touches.
    if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01 || !pointInside(point)) return nullptr;
    for (const auto& subview : reversed(subviews_)) {
        // Topmost subviews are tried first, the point converted through the inverse of each one's
        // model placement.
        Point local = subview->transformToSuperview().inverted().apply(point);
        if (auto hit = subview->hitTest(local)) return hit;
    }
    return std::static_pointer_cast<View>(shared_from_this());
}

bool View::pointInside(Point point) const {
    return bounds_.contains(point);
}

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer) {
    // Null, or already on this view: nothing happens. A recognizer on another view leaves it
    // first.
    if (!recognizer || recognizer->view() == this) return;
    if (View* old = recognizer->view()) old->removeGestureRecognizer(recognizer.get());
    recognizer->setView(this);
    gestures_.push_back(std::move(recognizer));
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
    auto it =
        std::find_if(gestures_.begin(), gestures_.end(), [&](auto& g) { return g.get() == recognizer; });
    if (it == gestures_.end()) return;
    // The copy keeps the recognizer alive while it is detached.
    auto removed = *it;
    gestures_.erase(it);
    removed->setView(nullptr);
}

Responder* View::nextResponder() const {
    // A view's controller, while it lives, comes before the superview in the responder chain.
    if (auto controller = controller_.lock()) return controller.get();
    return superview_;
}

// First responder

bool View::becomeFirstResponder() {
    Window* w = window();
    // Needs a window and canBecomeFirstResponder.
    if (!w || !canBecomeFirstResponder()) return false;
    return w->setFirstResponder(this);
}

bool View::resignFirstResponder() {
    // A view that is not the first responder resigns at once, without asking.
    if (!isFirstResponder()) return true;
    // The delegate asked may let the last owner of this view go.
    auto keepAlive = weak_from_this().lock();
    // A refusal leaves it the first responder.
    if (!shouldEndEditing()) return false;
    endFirstResponder();
    return true;
}

void View::endFirstResponder() {
    Window* w = window();
    if (!w || w->firstResponder() != this) return;
    // The window lets go first, so isFirstResponder is already false inside didEndEditing.
    w->setFirstResponder(nullptr);
    didEndEditing();
}

bool View::isFirstResponder() const {
    Window* w = window();
    return w && w->firstResponder() == this;
}

bool View::endEditing(EndEditing how) {
    Window* w = window();
    View* responder = w ? w->firstResponder() : nullptr;
    // Only a first responder in this view's subtree (this view included) is ended.
    if (!responder || !responder->isDescendantOf(this)) return false;
    // Ask lets the responder refuse; any other mode ends editing without asking.
    if (how == EndEditing::Ask) return responder->resignFirstResponder();
    auto keepAlive = responder->weak_from_this().lock();
    responder->endFirstResponder();
    return true;
}

}  // namespace kit
