#pragma once

#include <functional>
#include <string>

#include "kit/ui/Button.h"

namespace qb {

// Shortcuts for a button's per-state images and its title.
void setNormalImage(kit::Button& button, const kit::Image& image);
kit::Image normalImage(const kit::Button& button);
void setHighlightedImage(kit::Button& button, const kit::Image& image);
kit::Image highlightedImage(const kit::Button& button);
void setSelectedImage(kit::Button& button, const kit::Image& image);
kit::Image selectedImage(const kit::Button& button);
void setTitleString(kit::Button& button, const std::string& title);
// The title label's text.
std::string titleString(const kit::Button& button);
// A touch-up-inside action.
void addNormalTarget(kit::Button& button, std::function<void(kit::Control&)> action);

}  // namespace qb
