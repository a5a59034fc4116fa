/*
 * Frame helpers for any view: getters and setters for x, y, width, height, the edges, the centre,
 * the origin and the size, plus the corner radius. Setters copy the frame, change one part and
 * write it back through changeFrame. Edge setters keep the size and move the origin, while centre
 * setters shift the view's own centre so a transform is kept.
 */
#include "client/ui/SetRect.h"

#include <functional>

namespace qb {

namespace {

// Read-modify-write of the frame, so every field that the change leaves alone keeps its value.
void changeFrame(kit::View& view, const std::function<void(kit::Rect&)>& change) {
    kit::Rect frame = view.frame();
    change(frame);
    view.setFrame(frame);
}

}  // namespace

double x(const kit::View& view) {
    return view.frame().x();
}

void setX(kit::View& view, double value) {
    changeFrame(view, [&](kit::Rect& f) { f.origin.x = value; });
}

double left(const kit::View& view) {
    return x(view);
}

void setLeft(kit::View& view, double value) {
    setX(view, value);
}

double y(const kit::View& view) {
    return view.frame().y();
}

void setY(kit::View& view, double value) {
    changeFrame(view, [&](kit::Rect& f) { f.origin.y = value; });
}

double top(const kit::View& view) {
    return y(view);
}

void setTop(kit::View& view, double value) {
    setY(view, value);
}

double width(const kit::View& view) {
    return view.frame().width();
}

void setWidth(kit::View& view, double value) {
    changeFrame(view, [&](kit::Rect& f) { f.size.width = value; });
}

double height(const kit::View& view) {
    return view.frame().height();
}

void setHeight(kit::View& view, double value) {
    changeFrame(view, [&](kit::Rect& f) { f.size.height = value; });
}

double right(const kit::View& view) {
    return x(view) + width(view);
}

// Keeps the width and moves x: with width 100, setRight(300) puts x at 200.
void setRight(kit::View& view, double value) {
    setX(view, value - width(view));
}

double bottom(const kit::View& view) {
    return y(view) + height(view);
}

// Keeps the height and moves y: with height 40, setBottom(100) puts y at 60.
void setBottom(kit::View& view, double value) {
    setY(view, value - height(view));
}

kit::Point center(const kit::View& view) {
    return view.frame().center();
}

void setCenter(kit::View& view, kit::Point point) {
    // Moved by the difference, so that a transform's own shift is kept: setting the frame of a
    // transformed view would place its untransformed centre instead.
    view.setCenter(view.center() + (point - center(view)));
}

double centerX(const kit::View& view) {
    return center(view).x;
}

void setCenterX(kit::View& view, double value) {
    // centerY is read before the move, so only the horizontal position changes.
    setCenter(view, {value, centerY(view)});
}

double centerY(const kit::View& view) {
    return center(view).y;
}

void setCenterY(kit::View& view, double value) {
    setCenter(view, {centerX(view), value});
}

kit::Point middlePoint(const kit::View& view) {
    return {middleX(view), middleY(view)};
}

// The middle values are in the view's own coordinates, half its size, not a position in its
// superview.
double middleX(const kit::View& view) {
    return width(view) / 2;
}

double middleY(const kit::View& view) {
    return height(view) / 2;
}

void setCornerRadius(kit::View& view, double radius) {
    // Clipping is turned on so content is cut to the rounded corners.
    view.setClipsToBounds(true);
    view.layer().cornerRadius = radius;
}

double cornerRadius(const kit::View& view) {
    return view.layer().cornerRadius;
}

kit::Point viewOrigin(const kit::View& view) {
    return view.frame().origin;
}

void setViewOrigin(kit::View& view, kit::Point origin) {
    changeFrame(view, [&](kit::Rect& f) { f.origin = origin; });
}

kit::Size viewSize(const kit::View& view) {
    return view.frame().size;
}

void setViewSize(kit::View& view, kit::Size size) {
    changeFrame(view, [&](kit::Rect& f) { f.size = size; });
}

// The flag is ignored. The radius becomes half the current height, so a view 40 points high gets
// 20, and a later height change does not update it.
void setRound(kit::View& view, bool) {
    setCornerRadius(view, height(view) / 2);
}

bool round(const kit::View&) {
    return false;
}

}  // namespace qb
