#pragma once

#include "kit/ui/ViewController.h"

namespace qb {

// From system 7 on, the page no longer lays out under the bars.
void rectEdgeNone(kit::ViewController& page);

}  // namespace qb
