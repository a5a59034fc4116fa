#pragma once

#include <functional>

namespace qb {

class ShowHUD;

// Receives a new ShowHUD after its operation's own settings and before it is shown.
using HUDConfigBlock = std::function<void(ShowHUD& hud)>;

}  // namespace qb
