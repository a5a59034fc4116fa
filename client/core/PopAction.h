#pragma once

#include <memory>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "kit/services/ChatViewController.h"

namespace qb {

class BaseViewController;

// What the chat service's chat page does on leaving: it puts the tab bar back as it was.

// Keeps on the chat page whether the tab bar is to be hidden again when the page is left.
void tabBarIsHiddenWhenPop(kit::ChatViewController& page, bool hidden);
// The chat page's back action: the tab bar as kept (hidden at once, or shown sliding in), then the
// page is popped, animated. Without a kept value the tab bar stays as it is.
void popChatViewController(kit::ChatViewController& page);

// The one way into the customer-service chat. The service hears the customer's identity (the login
// phone and user id; a missing one goes as "") and `extraInfo`, a dictionary of texts; the page it
// makes gets the stored push token, if any, and the title and back item every page has, the back
// item popping it. With `tabBarHidden` the page keeps what the tab bar is to be on leaving.
std::shared_ptr<kit::ChatViewController> makeCustomerServiceViewController(const nlohmann::json& extraInfo,
                                                                           std::optional<bool> tabBarHidden);
// Opens the chat over `page` with the tab bar hidden; leaving it puts the bar back as the shell of the
// main window had it. A logged-out customer is sent to the login page instead.
void pushCustomerServiceViewController(BaseViewController& page, const nlohmann::json& extraInfo);

}  // namespace qb
