#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Color.h"
#include "kit/gfx/Geometry.h"
#include "kit/ui/Layer.h"
#include "kit/ui/Responder.h"

namespace kit {

class Window;
class GestureRecognizer;

// Which edges and sizes follow the superview when its size changes.
enum AutoresizingMask : unsigned {
    AutoresizingNone = 0,
    FlexibleLeftMargin = 1 << 0,
    FlexibleWidth = 1 << 1,
    FlexibleRightMargin = 1 << 2,
    FlexibleTopMargin = 1 << 3,
    FlexibleHeight = 1 << 4,
    FlexibleBottomMargin = 1 << 5,
};

// How View::animate shows its changes.
enum AnimationOptions : unsigned {
    AnimationOptionNone = 0,
    AnimationBeginFromCurrentState = 1 << 0,  // start from what is drawn, not from the old value
    AnimationRepeat = 1 << 1,                 // forever
    AnimationAutoreverse = 1 << 2,
    AnimationAllowUserInteraction = 1 << 3,
    AnimationCurveEaseInOut = 0,  // the default curve
    AnimationCurveEaseIn = 1 << 16,
    AnimationCurveEaseOut = 2 << 16,
    AnimationCurveLinear = 3 << 16,
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
    Point locationInWindow;
    Point previousLocationInWindow;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
    double timestamp = 0;
    // The location in `view`'s coordinates; a null view means the window's.
    Point locationIn(const class View* view) const;
    Point previousLocationIn(const class View* view) const;
};

// A rectangle on screen with subviews. Values set on a view take effect at once; animations
// (View::animate, Layer::addAnimation) only show the change over time and call their completions
// on the run loop.
class View : public Responder {
public:
    View();
    explicit View(const Rect& frame);
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    template <typename T = View, typename... Args>
    static std::shared_ptr<T> make(Args&&... args) {
        return std::make_shared<T>(std::forward<Args>(args)...);
    }

    // Geometry. The frame is the bounding box of the transformed bounds around the center, in the
    // superview. Setting the frame of a turned view moves it only; a scaled one keeps its scale.
    Rect frame() const;
    virtual void setFrame(const Rect& frame);
    Rect bounds() const { return bounds_; }
    virtual void setBounds(const Rect& bounds);
    Point center() const { return center_; }
    void setCenter(Point center);
    const AffineTransform& transform() const { return transform_; }
    void setTransform(const AffineTransform& transform);

    // Hierarchy. Parents own their subviews; the back reference is a plain pointer the parent
    // clears. Adding a view that has another superview moves it; adding a subview again brings it
    // to the front; adding a view to itself or to one of its own subviews is ignored.
    View* superview() const { return superview_; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    void addSubview(std::shared_ptr<View> view);
    void insertSubview(std::shared_ptr<View> view, std::size_t index);
    void insertSubviewAbove(std::shared_ptr<View> view, const View* sibling);
    void insertSubviewBelow(std::shared_ptr<View> view, const View* sibling);
    void removeFromSuperview();
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    void exchangeSubviews(std::size_t first, std::size_t second);
    // True for the view itself too.
    bool isDescendantOf(const View* view) const;
    Window* window() const;
    std::shared_ptr<View> viewWithTag(int tag);  // this view or a descendant, depth first

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    bool isHidden() const { return hidden_; }
    virtual void setHidden(bool hidden);
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    const Color& backgroundColor() const { return backgroundColor_; }
    virtual void setBackgroundColor(const Color& color);
    // The colour the view paints under its content: its background colour unless it draws its own.
    virtual Color fillColor() const { return backgroundColor_; }
    bool clipsToBounds() const { return layer_.masksToBounds; }
    void setClipsToBounds(bool clips) { layer_.masksToBounds = clips; }
    Layer& layer() { return layer_; }
    const Layer& layer() const { return layer_; }
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool on) { autoresizesSubviews_ = on; }
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode) { contentMode_ = mode; }

    // Layout: setNeedsLayout marks the view; the window lays out marked views before drawing,
    // and layoutIfNeeded does it at once for this view and the views below it.
    virtual void layoutSubviews() {}
    void setNeedsLayout() { needsLayout_ = true; }
    void layoutIfNeeded();
    bool needsLayout() const { return needsLayout_; }
    // The size the view would like within `size`; a plain view keeps its own.
    virtual Size sizeThatFits(Size size) const;
    // Resizes the view to sizeThatFits(its size), keeping its origin.
    void sizeToFit();

    // Coordinates. A null view means the window (the root of the tree for a view in none).
    Point convertPoint(Point point, const View* to) const;
    Point convertPointFrom(Point point, const View* from) const;
    Rect convertRect(const Rect& rect, const View* to) const;
    Rect convertRectFrom(const Rect& rect, const View* from) const;

    // Drawing, in the view's own (bounds) coordinates: shadow, background, then (clipped to the rounded
    // bounds when clipping) drawRect and the subviews, then the border on top. Hidden and fully
    // transparent views draw nothing. Running animations are drawn as they stand now.
    virtual void drawRect(Canvas& canvas, const Rect& rect);
    void drawHierarchy(Canvas& canvas);
    // Whether the view, drawn with `values` through its placement on the canvas of its superview,
    // hides everything that canvas shows: then nothing drawn before it need be drawn.
    bool hidesCanvas(const Canvas& canvas, const LayerValues& values) const;

    // Animations of the changes made in `changes`: position, bounds, alpha, transform and
    // background colour move from their old values to the new ones over `duration` seconds after
    // `delay`. The completion runs on the run loop when they end, told whether all of them ran to
    // the end (false when one was removed or replaced first); without any change it runs after
    // delay + duration.
    using Completion = std::function<void(bool finished)>;
    static void animate(double duration, const std::function<void()>& changes, Completion completion = {});
    static void animate(double duration, double delay, unsigned options, const std::function<void()>& changes,
                        Completion completion = {});
    // The same with a spring: `dampingRatio` 1 settles without overshoot, lower values bounce;
    // `velocity` is the start speed in distances per second.
    static void animateWithSpring(double duration, double delay, double dampingRatio, double velocity,
                                  unsigned options, const std::function<void()>& changes,
                                  Completion completion = {});
    // Makes changes without animating them, even inside an animate block.
    static void performWithoutAnimation(const std::function<void()>& changes);

    // Touches. hitTest finds the deepest visible, interactive view under a point (in own
    // coordinates); views that are hidden, nearly transparent or not interactive take none.
    virtual std::shared_ptr<View> hitTest(Point point);
    virtual bool pointInside(Point point) const;
    void addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
    void removeGestureRecognizer(const GestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return gestures_; }
    // Asked when a recognizer of this view or of a view above it wants to begin with a touch that
    // started on this view; answering false lets this view keep the touch.
    virtual bool gestureRecognizerShouldBegin(const GestureRecognizer&) { return true; }

    // The responder after this view: its controller when one is set, else its superview.
    Responder* nextResponder() const override;
    // The controller that owns this view as its main view (kept weakly).
    void setController(std::weak_ptr<Responder> controller) { controller_ = std::move(controller); }
    std::shared_ptr<Responder> controller() const { return controller_.lock(); }

    // Keyboard focus. Only a view in a window can become first responder; one that wants text
    // input brings up the keyboard.
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool wantsKeyboard() const { return canBecomeFirstResponder(); }
    virtual bool becomeFirstResponder();
    // Asks shouldEndEditing() first; answers whether this view is no longer the first responder.
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    // Whether ending the edit asks the responder (its delegate may keep it) or forces it.
    enum class EndEditing { Ask, Force };
    // Ends editing of the first responder inside this view; answers whether one resigned.
    bool endEditing(EndEditing how);

    // Text the host's driver and tests read: a label's text, a button's current title...
    virtual std::string accessibleText() const { return {}; }
    // What a view that shows no text stands for ("返回" for a back arrow): the driver finds it by it.
    const std::string& accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(std::string label) { accessibilityLabel_ = std::move(label); }

    // Hooks for subclasses.
    virtual void willMoveToSuperview(View*) {}
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(Window*) {}
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(View*) {}
    virtual void willRemoveSubview(View*) {}

    // How this view sits in its superview: own coordinates to the superview's.
    AffineTransform transformToSuperview() const;

protected:
    // Whether drawing the view with `values` paints every point of its bounds in opaque colour
    // (its opacity aside): an opaque background without rounded corners.
    virtual bool paintsBoundsOpaquely(const LayerValues& values) const;
    // Called by setFrame/setBounds when the size changed: resizes autoresizing subviews.
    virtual void resizeSubviews(Size oldSize);
    // Asked before the first responder resigns unforced: a text input's delegate may keep it.
    virtual bool shouldEndEditing() { return true; }
    // After this view stopped being the first responder.
    virtual void didEndEditing() {}

private:
    friend class Window;
    // Stops being the first responder without asking.
    void endFirstResponder();
    // Inserts at `index` among the subviews, after taking `view` from where it was.
    void place(std::shared_ptr<View> view, std::size_t index);
    std::shared_ptr<View> detachSubview(View& view);
    std::size_t indexOf(const View* view) const;
    void notifyWillMoveToWindow(Window* window);
    void notifyDidMoveToWindow();
    const View* root() const;
    AffineTransform transformToRoot() const;
    AffineTransform transformToScreen() const;
    void setBoundsSize(Size size);
    void drawDecorations(Canvas& canvas, const LayerValues& values, bool border);
    Rect paintedRect(const LayerValues& values) const;

    Rect bounds_;
    Point center_;
    AffineTransform transform_;
    View* superview_ = nullptr;
    std::vector<std::shared_ptr<View>> subviews_;
    std::vector<std::shared_ptr<GestureRecognizer>> gestures_;
    std::weak_ptr<Responder> controller_;
    int tag_ = 0;
    bool hidden_ = false;
    double alpha_ = 1;
    Color backgroundColor_ = Color::clear();
    Layer layer_{*this};
    bool userInteractionEnabled_ = true;
    bool exclusiveTouch_ = false;
    unsigned autoresizingMask_ = AutoresizingNone;
    bool autoresizesSubviews_ = true;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    bool needsLayout_ = true;
    std::string accessibilityLabel_;

protected:
    // Set by Window on itself; views find their window through the root of their tree.
    Window* window_ = nullptr;
};

}  // namespace kit
