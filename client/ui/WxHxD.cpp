/*
 * Reads the main screen's bounds on each call; the app height equals the screen height.
 */
#include "client/ui/WxHxD.h"

#include "kit/ui/Screen.h"

namespace qb {

double WxHxD::appHeight() {
    return screenHeight();
}

double WxHxD::screenHeight() {
    return kit::Screen::main().bounds().height();
}

double WxHxD::screenWidth() {
    return kit::Screen::main().bounds().width();
}

}  // namespace qb
