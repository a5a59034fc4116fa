#pragma once

namespace kit {

// The display GTK, and with it the browser engine, draws on: the one the process was given where it
// opens, else a private one (PrivateDisplay). A DISPLAY can name a display that is not there (a stale
// variable, a login without X forwarding): only opening it tells.
//
// GTK takes Xlib's process-wide handler of lost X connections for itself, and on any of them ends the
// process at once and without a word: the loss of the connection of the host's window too, which the
// host's own handler answers by saying what happened and ending as when the window closes. The
// process keeps the handler it had.
class GtkDisplay {
public:
    // Opens the display once; answers whether GTK has one.
    [[nodiscard]] static bool open();
};

}  // namespace kit
