#pragma once

#include "kit/services/ChatViewController.h"

namespace qb {

// What the chat service's chat page does on leaving: it puts the tab bar back as it was.

// Keeps on the chat page whether the tab bar is to be hidden again when the page is left.
void tabBarIsHiddenWhenPop(kit::ChatViewController& page, bool hidden);
// The chat page's back action: the tab bar as kept (hidden at once, or shown sliding in), then the
// page is popped, animated. Without a kept value the tab bar stays as it is.
void popChatViewController(kit::ChatViewController& page);

}  // namespace qb
