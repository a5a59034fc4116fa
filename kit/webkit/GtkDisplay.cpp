#include "kit/webkit/GtkDisplay.h"

#include <cstdlib>
#include <string>

#include <X11/Xlib.h>
#include <gtk/gtk.h>

#include "kit/base/Log.h"
#include "kit/webkit/PrivateDisplay.h"

namespace kit {

namespace {

bool openGtk() {
    gtk_disable_setlocale();  // the app formats numbers under the C locale
    if (gtk_init_check(nullptr, nullptr)) return true;
    if (const char* given = std::getenv("DISPLAY"); given && *given)
        log(std::string("WebKitEngine: the display ") + given +
            " cannot be opened; pages draw on a private one");
    return PrivateDisplay::start() && gtk_init_check(nullptr, nullptr);
}

// Xlib answers the handler a new one replaces, and has no other way to tell it.
XIOErrorHandler currentHandler() {
    XIOErrorHandler current = XSetIOErrorHandler(nullptr);  // never null: Xlib's own at the least
    XSetIOErrorHandler(current);
    return current;
}

bool openOnce() {
    XIOErrorHandler kept = currentHandler();
    bool opened = openGtk();
    XSetIOErrorHandler(kept);
    return opened;
}

}  // namespace

bool GtkDisplay::open() {
    static const bool kOpen = openOnce();
    return kOpen;
}

}  // namespace kit
