#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "kit/gfx/Color.h"
#include "kit/gfx/Geometry.h"

namespace kit {

// The animatable values of a layer: what its view is (the model) or what is drawn right now
// (the presentation, the model with the running animations applied).
struct LayerValues {
    Point position;
    Rect bounds;
    AffineTransform transform;
    double opacity = 1;
    Color backgroundColor;
    double cornerRadius = 0;
    double borderWidth = 0;
    Color borderColor;
    double shadowOpacity = 0;
};

// One value at a key path: a number, a point, a size, a rectangle, a transform or a colour.
using AnimationValue = std::variant<double, Point, Size, Rect, AffineTransform, Color>;

// Key paths: "position" (.x, .y), "bounds" (.size, .origin), "opacity", "backgroundColor",
// "cornerRadius", "borderWidth", "borderColor", "shadowOpacity", "transform" and its parts
// "transform.scale" (.x, .y), "transform.rotation" (.z), "transform.translation" (.x, .y).
std::optional<AnimationValue> valueForKeyPath(const LayerValues& values, std::string_view keyPath);
// Answers false for an unknown key path or a value of the wrong kind (a number is taken for a size's
// or a point's parts alike).
bool setValueForKeyPath(LayerValues& values, std::string_view keyPath, const AnimationValue& value);

// The value a fraction `t` of the way from `from` to `to` (t may leave 0...1, as springs do). Values
// of different kinds do not mix: the answer jumps from one to the other halfway.
AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double t);

}  // namespace kit
