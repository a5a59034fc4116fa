/*
 * Reads, writes and interpolates the animatable layer values addressed by key-path strings. Whole
 * fields go through the variant directly. The transform.scale, rotation and translation sub-paths
 * split the transform into parts, change one part and rebuild it. interpolate blends two values of
 * the same alternative, and keyframe animations feed its result back through setValueForKeyPath.
 */
#include "kit/ui/LayerValues.h"

#include <cmath>

namespace kit {

namespace {

// A transform taken apart as scale, then rotation, then translation (no skew).
struct TransformParts {
    double scaleX = 1, scaleY = 1, rotation = 0, translateX = 0, translateY = 0;

    // scaleX is the length of the first column and rotation its angle; scaleY is the determinant
    // over scaleX, so a flip gives a negative scaleY. Example: scale(2, 3) gives scaleX 2,
    // rotation 0 and scaleY 6 / 2 = 3. A zero scaleX falls back to the second column's length
    // instead of dividing by it.
    explicit TransformParts(const AffineTransform& t)
        : scaleX(std::hypot(t.a, t.b)), rotation(std::atan2(t.b, t.a)), translateX(t.tx), translateY(t.ty) {
        scaleY = scaleX == 0 ? std::hypot(t.c, t.d) : (t.a * t.d - t.b * t.c) / scaleX;
    }
    AffineTransform compose() const {
        return AffineTransform::scale(scaleX, scaleY)
            .concat(AffineTransform::rotation(rotation))
            .concat(AffineTransform::translation(translateX, translateY));
    }
};

template <typename T>
T lerp(const T& a, const T& b, double t) {
    // Linear blend: from 10 to 30 at t = 0.25 gives 15; a t outside 0 to 1 extrapolates.
    return a + (b - a) * t;
}

Point lerp(Point a, Point b, double t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}
Size lerp(Size a, Size b, double t) {
    return {lerp(a.width, b.width, t), lerp(a.height, b.height, t)};
}
Rect lerp(const Rect& a, const Rect& b, double t) {
    return {lerp(a.origin, b.origin, t), lerp(a.size, b.size, t)};
}
Color lerp(const Color& a, const Color& b, double t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
// Blends component by component, not through TransformParts, unlike the transform.* key paths.
AffineTransform lerp(const AffineTransform& a, const AffineTransform& b, double t) {
    return {lerp(a.a, b.a, t), lerp(a.b, b.b, t),   lerp(a.c, b.c, t),
            lerp(a.d, b.d, t), lerp(a.tx, b.tx, t), lerp(a.ty, b.ty, t)};
}

std::optional<double> readNumber(const AnimationValue& value) {
    if (auto* number = std::get_if<double>(&value)) return *number;
    return std::nullopt;
}

}  // namespace

// transform.scale reports only the x scale; an unknown key gives no value.
std::optional<AnimationValue> valueForKeyPath(const LayerValues& v, std::string_view key) {
    TransformParts parts(v.transform);
    if (key == "position") return v.position;
    if (key == "position.x") return v.position.x;
    if (key == "position.y") return v.position.y;
    if (key == "bounds") return v.bounds;
    if (key == "bounds.size") return v.bounds.size;
    if (key == "bounds.origin") return v.bounds.origin;
    if (key == "opacity") return v.opacity;
    if (key == "backgroundColor") return v.backgroundColor;
    if (key == "cornerRadius") return v.cornerRadius;
    if (key == "borderWidth") return v.borderWidth;
    if (key == "borderColor") return v.borderColor;
    if (key == "shadowOpacity") return v.shadowOpacity;
    if (key == "transform") return v.transform;
    if (key == "transform.scale" || key == "transform.scale.x") return parts.scaleX;
    if (key == "transform.scale.y") return parts.scaleY;
    if (key == "transform.rotation" || key == "transform.rotation.z") return parts.rotation;
    if (key == "transform.translation") return Size{parts.translateX, parts.translateY};
    if (key == "transform.translation.x") return parts.translateX;
    if (key == "transform.translation.y") return parts.translateY;
    return std::nullopt;
}

// NOLINTNEXTLINE(readability-function-cognitive-complexity): a flat table of the animatable key paths
bool setValueForKeyPath(LayerValues& v, std::string_view key, const AnimationValue& value) {
    // Succeeds only when the variant holds exactly the field's type, for example a Point for
    // bounds.origin; otherwise the field is left as it was and false is returned.
    auto assign = [&value](auto& field) {
        using T = std::decay_t<decltype(field)>;
        if (auto* typed = std::get_if<T>(&value)) {
            field = *typed;
            return true;
        }
        return false;
    };
    // Only the double alternative counts as a number for the scalar fields below.
    auto number = readNumber(value);
    auto setNumber = [&number](double& field) {
        if (number) field = *number;
        return number.has_value();
    };
    if (key == "position") return assign(v.position);
    if (key == "position.x") return setNumber(v.position.x);
    if (key == "position.y") return setNumber(v.position.y);
    if (key == "bounds") return assign(v.bounds);
    if (key == "bounds.size") return assign(v.bounds.size);
    if (key == "bounds.origin") return assign(v.bounds.origin);
    if (key == "opacity") return setNumber(v.opacity);
    if (key == "backgroundColor") return assign(v.backgroundColor);
    if (key == "cornerRadius") return setNumber(v.cornerRadius);
    if (key == "borderWidth") return setNumber(v.borderWidth);
    if (key == "borderColor") return assign(v.borderColor);
    if (key == "shadowOpacity") return setNumber(v.shadowOpacity);
    if (key == "transform") return assign(v.transform);
    if (!key.starts_with("transform.")) return false;

    // The other parts survive: setting transform.rotation on a scaled, translated transform keeps
    // its scale and translation, though any skew is dropped when it is rebuilt.
    TransformParts parts(v.transform);
    bool changed = false;
    if (key == "transform.scale") {
        changed = setNumber(parts.scaleX) && setNumber(parts.scaleY);
    } else if (key == "transform.scale.x") {
        changed = setNumber(parts.scaleX);
    } else if (key == "transform.scale.y") {
        changed = setNumber(parts.scaleY);
    } else if (key == "transform.rotation" || key == "transform.rotation.z") {
        changed = setNumber(parts.rotation);
    } else if (key == "transform.translation.x") {
        changed = setNumber(parts.translateX);
    } else if (key == "transform.translation.y") {
        changed = setNumber(parts.translateY);
    } else if (key == "transform.translation") {
        // Translation accepts either a Size or a Point.
        if (auto* size = std::get_if<Size>(&value))
            parts.translateX = size->width, parts.translateY = size->height;
        if (auto* point = std::get_if<Point>(&value))
            parts.translateX = point->x, parts.translateY = point->y;
        changed = std::holds_alternative<Size>(value) || std::holds_alternative<Point>(value);
    }
    if (changed) v.transform = parts.compose();
    return changed;
}

AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double t) {
    // Values of different types cannot blend, so they switch halfway: t = 0.4 gives from and 0.5
    // gives to. Values of the same type use the matching lerp overload.
    if (from.index() != to.index()) return t < 0.5 ? from : to;
    return std::visit(
        [&](const auto& a) -> AnimationValue {
            using T = std::decay_t<decltype(a)>;
            return lerp(a, std::get<T>(to), t);
        },
        from);
}

}  // namespace kit
