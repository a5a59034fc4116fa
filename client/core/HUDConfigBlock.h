#pragma once

#include <functional>

class ShowHUD;

// Receives a new ShowHUD after its operation's own settings and before it is shown.
using HUDConfigBlock = std::function<void(ShowHUD& hud)>;
