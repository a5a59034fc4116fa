#pragma once

#include "kit/ui/View.h"

namespace qb {

// Layer settings that page layouts set on any view. The corner radius is SetRect's setCornerRadius,
// the one setter in effect for every view.
void setBorderWidth(kit::View& view, double width);
double borderWidth(const kit::View& view);
void setBorderColor(kit::View& view, const kit::Color& color);
kit::Color borderColor(const kit::View& view);
void setExclusive(kit::View& view, bool exclusive);
bool exclusive(const kit::View& view);

}  // namespace qb
