#pragma once

#include <functional>
#include <memory>

#include "kit/ui/TextField.h"

namespace qb {

// The standard fields of the login and search bars. Both give up the keyboard on return.
// Login: (screen width - 30) x 40, rounded, grey, number pad, a 10-point left inset.
std::shared_ptr<kit::TextField> createLogInField();
// Search: (screen width - 30) x 30, grey, half-height corners, font 14, the magnifier button
// (tag 1000) as its left view; the pages give it their search as its action.
std::shared_ptr<kit::TextField> createSearchField();
// The fields' return key: the field gives up the keyboard.
bool textFieldShouldReturn(kit::TextField& field);
// A touch-up-inside action on the field's left-view button.
void addTarget(kit::TextField& field, std::function<void(kit::Control&)> action);

inline constexpr int kSearchFieldButtonTag = 1000;

}  // namespace qb
