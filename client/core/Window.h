#pragma once

#include <memory>

#include "kit/ui/Window.h"

namespace qb {

// The application's key window.
std::shared_ptr<kit::Window> usableWindow();
// The app's main window, the one the app delegate registers as kWindowName.
std::shared_ptr<kit::Window> rootWindow();

}  // namespace qb
