#pragma once

#include <memory>

#include "client/core/ShowHUD.h"

namespace qb {

// What both place searches show over the main window: a spinner while a search runs, and the
// short white "没有找到" when it finds nothing.
struct PlaceSearchMessages {
    static constexpr const char* kNotFound = "没有找到";
    static constexpr int kPageCapacity = 25;

    static std::shared_ptr<ShowHUD> showSearching();
    static void hide(const std::shared_ptr<ShowHUD>& hud);
    static void showNotFound();
};

}  // namespace qb
