#pragma once

#include "kit/ui/ViewController.h"

namespace qb {

// Back to the home tab from a page pushed over it: slides the tab bar back in, pops the page's stack
// to its root and posts "ToHomePageCon".
void toHomePage(kit::ViewController& page);

}  // namespace qb
