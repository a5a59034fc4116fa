#pragma once

#include "kit/ui/ViewController.h"

namespace qb {

// Back to the home tab from a page pushed over it: posts HomePageAsked, slides the tab bar back in
// and pops the page's stack to its root, animated.
void toHomePage(kit::ViewController& page);

}  // namespace qb
