#pragma once

namespace kit {

// The X display the browser engine draws on. Where the process has none (no DISPLAY and no
// WAYLAND_DISPLAY: tests, CI, a headless host) the first call starts a private Xvfb on a free
// display number, points DISPLAY at it and ends it when the process exits. A display the user
// set is never touched.
class PrivateDisplay {
public:
    // Answers whether a display is there to draw on.
    [[nodiscard]] static bool ensure();
};

}  // namespace kit
