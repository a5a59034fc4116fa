#pragma once

#include "kit/ui/View.h"

namespace qb {

// The app's layout vocabulary on every view, in points, read from and written to the frame.
// Setters change one value and keep the others.
double x(const kit::View& view);
void setX(kit::View& view, double value);
double left(const kit::View& view);
void setLeft(kit::View& view, double value);
double y(const kit::View& view);
void setY(kit::View& view, double value);
double top(const kit::View& view);
void setTop(kit::View& view, double value);
double width(const kit::View& view);
void setWidth(kit::View& view, double value);
double height(const kit::View& view);
void setHeight(kit::View& view, double value);
// x + width; the setter moves the view so that its right edge lies there.
double right(const kit::View& view);
void setRight(kit::View& view, double value);
double bottom(const kit::View& view);
void setBottom(kit::View& view, double value);

// The app's centre is the middle of the frame, not kit::View's center (which is where the
// untransformed bounds sit): a view turned or shifted by a transform is placed by what it covers.
kit::Point center(const kit::View& view);
void setCenter(kit::View& view, kit::Point point);
double centerX(const kit::View& view);
void setCenterX(kit::View& view, double value);
double centerY(const kit::View& view);
void setCenterY(kit::View& view, double value);

// Half the frame's size.
kit::Point middlePoint(const kit::View& view);
double middleX(const kit::View& view);
double middleY(const kit::View& view);

// Rounds the corners and always clips to them, even with a radius of 0.
void setCornerRadius(kit::View& view, double radius);
double cornerRadius(const kit::View& view);

kit::Point viewOrigin(const kit::View& view);
void setViewOrigin(kit::View& view, kit::Point origin);
kit::Size viewSize(const kit::View& view);
void setViewSize(kit::View& view, kit::Size size);

// Half-height corners whatever the flag; reads false.
void setRound(kit::View& view, bool round);
bool round(const kit::View& view);

}  // namespace qb
