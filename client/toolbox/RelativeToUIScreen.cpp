/*
 * Builds origin-anchored rectangles with the view's bounds aspect ratio, sized against the main
 * screen; ScaleAspectFit compares the two ratios and picks the width or height variant.
 */
#include "client/toolbox/RelativeToUIScreen.h"

#include "kit/ui/Screen.h"

namespace qb {

namespace {

// Guards the divisions below; a zero width or height gives the zero rectangle.
bool hasArea(const kit::View& view) {
    return view.bounds().width() != 0 && view.bounds().height() != 0;
}

}  // namespace

kit::Rect scaleAspectFitScreenWidth(const kit::View& view) {
    if (!hasArea(view)) return {};
    double screenWidth = kit::Screen::main().bounds().width();
    kit::Size size = view.bounds().size;
    return {0, 0, screenWidth, screenWidth * size.height / size.width};
}

kit::Rect scaleAspectFitScreenHeight(const kit::View& view) {
    if (!hasArea(view)) return {};
    double screenHeight = kit::Screen::main().bounds().height();
    kit::Size size = view.bounds().size;
    return {0, 0, screenHeight * size.width / size.height, screenHeight};
}

kit::Rect ScaleAspectFit(const kit::View& view) {
    if (!hasArea(view)) return {};
    kit::Size size = view.bounds().size, screen = kit::Screen::main().bounds().size;
    // A view proportionally taller than the screen is fitted by height: 100 x 200 on a 320 x 480
    // screen (2 > 1.5) gives 240 x 480, where width fitting would give 320 x 640.
    if (size.height / size.width > screen.height / screen.width) return scaleAspectFitScreenHeight(view);
    return scaleAspectFitScreenWidth(view);
}

}  // namespace qb
