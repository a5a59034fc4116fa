#pragma once

#include <filesystem>
#include <functional>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Color.h"
#include "kit/gfx/Image.h"

namespace artwork {

enum class Format { Png, Jpeg, Gif };

// Writes the picture atomically (builds for several folders may draw at the same time); false,
// with a message on stderr, when it cannot.
[[nodiscard]] bool save(const std::filesystem::path& file, const kit::Image& image, Format format);

// 0xRRGGBB as a colour.
kit::Color hex(unsigned rgb);

using Painter = std::function<void(kit::Canvas&, kit::Size)>;
// What `paint` draws on a transparent canvas of `size` points, at two pixels a point.
kit::Image draw(kit::Size size, const Painter& paint);

// A generator's main: draws into the folder that is its only argument; `drawInto` says whether
// every picture was written.
int runGenerator(int argc, char** argv, const std::function<bool(const std::filesystem::path&)>& drawInto);

}  // namespace artwork
