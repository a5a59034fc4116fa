#pragma once

// Every name the client registers a live object under in its registry (WeakDictionary), in one
// place: the registering side and every look-up must spell a name alike, so each is written once.
// The home page is registered under its class name, kHomePage of PageByName.h.

namespace qb {

inline constexpr const char* kWindowName = "window";              // the app's main window
inline constexpr const char* kTabShellName = "TabBarController";  // the tab shell at the window's root
// The home page's entries that show a dot for news: messages, and the orders entry.
inline constexpr const char* kMessageItemName = "xiaoxi";
inline constexpr const char* kOrderItemName = "buOrder";

}  // namespace qb
