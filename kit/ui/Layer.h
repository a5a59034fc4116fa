#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/base/RunLoop.h"
#include "kit/gfx/Color.h"
#include "kit/gfx/Geometry.h"
#include "kit/ui/LayerValues.h"

namespace kit {

class Animation;
class View;

// The layer settings every view has: corners, border, shadow.
struct LayerStyle {
    double cornerRadius = 0;
    bool masksToBounds = false;
    double borderWidth = 0;
    Color borderColor = Color::black();
    Color shadowColor = Color::black();
    double shadowOpacity = 0;
    Size shadowOffset{0, -3};
    double shadowRadius = 3;
};

// The drawing side of a view: its style, and the animations that show changes over time. The
// geometry is the view's own (a layer's position is its view's center). Animations change only
// what is drawn (the presentation), never the values the view reports.
class Layer : public LayerStyle {
public:
    explicit Layer(View& view) : view_(view) {}
    ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    View& view() const { return view_; }
    Rect frame() const;
    void setFrame(const Rect& frame);
    Point position() const;
    void setPosition(Point position);
    Rect bounds() const;
    void setBounds(const Rect& bounds);
    double opacity() const;
    void setOpacity(double opacity);
    const AffineTransform& affineTransform() const;
    void setAffineTransform(const AffineTransform& transform);

    // Starts `animation` now (after its beginTime). An animation already under `key` is replaced
    // and reports that it did not finish; an empty key never replaces anything.
    void addAnimation(std::shared_ptr<Animation> animation, const std::string& key = {});
    // The running (or kept, when not removed on completion) animation under `key`, or null.
    std::shared_ptr<Animation> animationForKey(const std::string& key) const;
    std::vector<std::string> animationKeys() const;
    void removeAnimation(const std::string& key);
    void removeAllAnimations();
    // True while an animation that ends by itself runs (one that repeats forever does not count).
    bool hasEndingAnimations() const;

    LayerValues modelValues() const;
    // What is drawn now: the model values with the animations applied in the order they were added.
    LayerValues presentation() const;

private:
    struct Running {
        std::string key;  // empty for an unnamed animation
        std::shared_ptr<Animation> animation;
        double startTime = 0;
        TimerId endTimer = 0;
        bool ended = false;
    };
    void animationDidEnd(const std::shared_ptr<Running>& running);
    void stop(const std::shared_ptr<Running>& running);

    View& view_;
    std::vector<std::shared_ptr<Running>> running_;
};

}  // namespace kit
