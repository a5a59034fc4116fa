/*
 * Reads and writes a view's layer border width, its layer border colour and its exclusive-touch
 * flag, each as a direct pass-through with no checks or conversion.
 */
#include "client/ui/NibProperty.h"

namespace qb {

void setBorderWidth(kit::View& view, double width) {
    view.layer().borderWidth = width;
}

double borderWidth(const kit::View& view) {
    return view.layer().borderWidth;
}

void setBorderColor(kit::View& view, const kit::Color& color) {
    view.layer().borderColor = color;
}

kit::Color borderColor(const kit::View& view) {
    return view.layer().borderColor;
}

void setExclusive(kit::View& view, bool exclusive) {
    view.setExclusiveTouch(exclusive);
}

bool exclusive(const kit::View& view) {
    return view.isExclusiveTouch();
}

}  // namespace qb
