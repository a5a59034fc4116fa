#pragma once

namespace qb {

// Whether the screen is one of the small phones (640 x 960 or 640 x 1136 pixels), where several
// rows pack their parts closer.
bool isSmallScreen();

}  // namespace qb
