#pragma once

#include "kit/ui/View.h"

namespace qb {

// Adds a horizontal dashed line across the view, as thick as the view is high: dashes of
// `lineLength` points with `lineSpacing` points between them, with round joins.
void dl_DrawDashLineWithLineLength(kit::View& view, int lineLength, int lineSpacing,
                                   const kit::Color& lineColor);

}  // namespace qb
