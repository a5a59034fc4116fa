#pragma once

#include <filesystem>

namespace artwork {

// The map service's resource bundle: the route marker pictures under "images/" of `bundle`
// (start and end pins, bus and rail stops, the step arrow pointing north, the way point). The
// service loads them by file name at one pixel a point, so they are drawn that way.
[[nodiscard]] bool drawMapBundle(const std::filesystem::path& bundle);

}  // namespace artwork
