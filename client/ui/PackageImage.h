#pragma once

#include <string>

#include "kit/gfx/Image.h"

namespace qb {

// A picture of the app package by name ("top", "fish1", "检测更新表情.png"): the package's file
// when it has one (name, name.png, name@2x.png: a name without its type means a PNG), else the
// app's own drawing of it (PackageArtwork.h), else a null image. Pictures are kept once loaded.
kit::Image packageImage(const std::string& name);

}  // namespace qb
