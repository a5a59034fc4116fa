#pragma once

namespace kit {

// How stored pixels are to be turned to be seen upright (the platform's order).
enum class ImageOrientation { Up, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };

}  // namespace kit
