#pragma once

namespace kit {

// The X display the browser engine draws on where the process has none it can open (no DISPLAY, or
// one naming a display that is not there: a stale variable, a login without X forwarding): the first
// call starts a private Xvfb on a free display number, points DISPLAY at it and ends it when the
// process exits.
class PrivateDisplay {
public:
    // Answers whether the private display runs; later calls answer as the first did.
    [[nodiscard]] static bool start();
};

}  // namespace kit
