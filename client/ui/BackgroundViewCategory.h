#pragma once

#include "kit/ui/View.h"

// The view operations of the dimming-layer family (the class BackgroundView has its own header).

void removeAllSubViews(kit::View& view);
