#pragma once

namespace qb {

// Whether the screen is one of the small phones (640 x 960 or 640 x 1136 pixels), where several
// rows pack their parts closer.
bool isSmallScreen();
// Whether the screen is the large phone's 1242 x 2208 pixels, where some rows show more.
bool isPlusScreen();

}  // namespace qb
