/*
 * Shows a toast over the tab shell's host view for the given seconds.
 */
#include "client/cart/CartLook.h"

#include "client/core/ShowHUD.h"

namespace qb {

void CartLook::toast(const std::string& text, double seconds) {
    ShowHUD::showOnlyCustomInfoWithString(text, nullptr, seconds, ShowHUD::shellHostView());
}

}  // namespace qb
