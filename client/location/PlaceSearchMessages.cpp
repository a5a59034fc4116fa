/*
 * Shows and hides the search spinner and the short not-found notice on the view registered under
 * kWindowName, which is looked up again on each call.
 */
#include "client/location/PlaceSearchMessages.h"

#include "client/core/RegistryNames.h"
#include "client/core/WeakDictionary.h"
#include "kit/ui/View.h"

namespace qb {

namespace {

std::shared_ptr<kit::View> mainWindow() {
    return WeakDictionary::objectForKey<kit::View>(kWindowName);
}

}  // namespace

std::shared_ptr<ShowHUD> PlaceSearchMessages::showSearching() {
    return ShowHUD::showText(std::nullopt, nullptr, mainWindow());
}

void PlaceSearchMessages::hide(const std::shared_ptr<ShowHUD>& hud) {
    // A null HUD, as when none was shown, is ignored.
    if (hud) hud->hide();
}

void PlaceSearchMessages::showNotFound() {
    ShowHUD::showOnlyCustomInfoWithString(kNotFound, kit::Color::whiteColor(), nullptr, 0.5, mainWindow());
}

}  // namespace qb
