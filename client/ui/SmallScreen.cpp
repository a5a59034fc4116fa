/*
 * Tells the phone's class by matching the main screen's current mode size, in pixels, exactly.
 */
#include "client/ui/SmallScreen.h"

#include "kit/ui/Screen.h"

namespace qb {

bool isSmallScreen() {
    kit::Size mode = kit::Screen::main().currentModeSize();
    return mode == kit::Size{640, 960} || mode == kit::Size{640, 1136};
}

bool isPlusScreen() {
    return kit::Screen::main().currentModeSize() == kit::Size{1242, 2208};
}

}  // namespace qb
