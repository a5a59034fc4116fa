/*
 * Draws a ring of spokes that fade behind a leading spoke, and picks the lead from the main run
 * loop's clock each time it draws. The wheel therefore moves only as often as the view is redrawn.
 * The style sets the size (37 square for WhiteLarge, 20 otherwise) and the colour. startAnimating
 * and stopAnimating only flip a flag and the view's visibility.
 */
#include "kit/ui/ActivityIndicator.h"

#include <cmath>
#include <numbers>

#include "kit/base/RunLoop.h"

namespace kit {

// The frame starts at the origin with the style's size. The indicator starts hidden whatever
// hidesWhenStopped says, since it is not animating.
ActivityIndicator::ActivityIndicator(ActivityIndicatorStyle style) : View(Rect{{0, 0}, sizeForStyle(style)}) {
    setUserInteractionEnabled(false);
    setStyle(style);
    setHidden(true);
}

Size ActivityIndicator::sizeForStyle(ActivityIndicatorStyle style) {
    return style == ActivityIndicatorStyle::WhiteLarge ? Size{37, 37} : Size{20, 20};
}

void ActivityIndicator::setStyle(ActivityIndicatorStyle style) {
    style_ = style;
    // A style change overwrites any colour given through setColor: Gray gets grey, and both white
    // styles get white.
    color_ = style == ActivityIndicatorStyle::Gray ? Color::gray() : Color::whiteColor();
    // The centre is read before the bounds change and set again after, so the indicator stays
    // centred where it was.
    Point centre = center();
    setBounds({{0, 0}, sizeForStyle(style)});
    setCenter(centre);
}

void ActivityIndicator::startAnimating() {
    animating_ = true;
    setHidden(false);
}

void ActivityIndicator::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
}

void ActivityIndicator::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    // The indicator is hidden only when it is not spinning. Turning the option off shows a stopped
    // indicator.
    setHidden(hides && !animating_);
}

// The proposed size is ignored; the style alone decides the size.
Size ActivityIndicator::sizeThatFits(Size) const {
    return sizeForStyle(style_);
}

void ActivityIndicator::drawRect(Canvas& canvas, const Rect&) {
    Rect box = bounds();
    // For a 20×20 indicator, radius is 10 and the stroke is 2.5 wide. Each spoke runs from 5 out
    // to 8.75, inset by half the stroke so the stroke stays inside the bounds.
    double radius = std::min(box.width(), box.height()) / 2;
    StrokeStyle stroke;
    stroke.width = radius / 4;
    double width = stroke.width;
    // The brightest spoke moves one step every 1/kSpokes of a turn.
    int lead = animating_ ? int(RunLoop::main().now() * kTurnsPerSecond * kSpokes) % kSpokes : 0;
    for (int i = 0; i < kSpokes; ++i) {
        // Spoke 0 sits at angle -π/2, and each next spoke is 30° further round.
        double angle = 2 * std::numbers::pi * i / kSpokes - std::numbers::pi / 2;
        double dx = std::cos(angle), dy = std::sin(angle);
        Path spoke;
        spoke.moveTo({box.midX() + dx * radius * 0.5, box.midY() + dy * radius * 0.5});
        spoke.lineTo({box.midX() + dx * (radius - width / 2), box.midY() + dy * (radius - width / 2)});
        // age counts how many steps this spoke trails the lead. Age 0 is drawn at the colour's
        // full alpha. Alpha then falls linearly to 1 - 0.7·11/12 ≈ 0.36 of it at age 11. When not
        // animating, lead is 0, so spoke 0 is the brightest.
        int age = (lead - i + kSpokes) % kSpokes;
        canvas.stroke(spoke, color_.withAlpha(color_.a * (1 - 0.7 * age / kSpokes)), stroke);
    }
}

}  // namespace kit
