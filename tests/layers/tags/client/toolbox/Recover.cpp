/*
 * Finds a subview of the given view by a fixed numeric tag.
 */
#include "kit/ui/View.h"

auto recovered(View& view) { return view.viewWithTag(4008084); }
