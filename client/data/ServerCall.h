#pragma once

namespace qb {

// What the customer sees while a call runs: the loading HUD (and the network broadcasts), or
// nothing, for what the app does in the background.
enum class CallFeedback { LoadingHUD, Quiet };

// How the gateway makes one call: everything it decides about a call besides its fields.
struct ServerCall {
    const char* path;
    CallFeedback feedback = CallFeedback::LoadingHUD;
    // The cart page reloads the next time it shows, since the call changed what is in a cart: marked
    // when the call is sent and again when it ends, answered or not.
    bool reloadsCart = false;
    // Whether the transport may send it again on a connection that dropped before the answer: an
    // order must come from a second tap, never from the transport.
    bool resendable = true;
    // False for a call the app never sends: it returns at once, nothing runs.
    bool sent = true;
};

// One entry of the call table: how the gateway makes the call, the request it sends and the answer
// it reads. A call site names the entry and fills the request; the answer's type comes with it.
template <typename Request, typename Answer>
struct Call {
    ServerCall how;
};

}  // namespace qb
