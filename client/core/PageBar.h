#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/gfx/Font.h"
#include "kit/gfx/Geometry.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"

namespace qb {

// The parts of the navigation bar that every page of the app shows alike, the base pages and the
// chat service's page.

// The bar's height with the status bar, the title's distance from each side, the back button's side.
inline constexpr double kPageBarHeight = 64;
inline constexpr double kPageTitleInset = 100;
inline constexpr double kBackButtonSide = 40;

// The back button, labelled "返回" for those who cannot see its picture "back"; `action` on touch-up.
std::shared_ptr<kit::Button> makeBackButton(kit::Rect frame, std::function<void()> action);
// The bar's left item: a 40-point back button with its picture moved 20 points to the left, which
// takes no touch while another view has one.
std::shared_ptr<kit::BarButtonItem> makeBackItem(std::function<void()> action);
// The title as a white centred label: by default 100 points in from each side, 64 high, in the
// system font of 18 points adapted to the screen.
std::shared_ptr<kit::Label> makeTitleLabel(const std::string& title, kit::Rect frame, const kit::Font& font);
std::shared_ptr<kit::Label> makeTitleLabel(const std::string& title);

}  // namespace qb
