#pragma once

#include <string>
#include <sys/types.h>

struct _XDisplay;

namespace qbtest {

// An X server of the test's own (Xvfb on a free display, no window manager), and the test's own
// connection to it, through which it acts on windows as another client does (a window manager,
// xdotool). Xlib stays inside its source: its macros (None, Bool, Status...) would break what follows.
class TestXDisplay {
public:
    TestXDisplay();
    ~TestXDisplay();
    TestXDisplay(const TestXDisplay&) = delete;
    TestXDisplay& operator=(const TestXDisplay&) = delete;

    // ":N", or empty when no server could start.
    const std::string& name() const { return name_; }

    // The top-level window titled `title`, or 0.
    unsigned long windowTitled(const std::string& title) const;
    // Destroys `window` as `xdotool windowclose` does, or a window manager that crashed with the
    // frame it had put the window in. Its state is marked first, as window managers mark it.
    void destroyFromOutside(unsigned long window) const;

    // Closes the connection of the client that made `window`, as `xdotool windowkill` does.
    void cutClientOf(unsigned long window) const;
    // Ends the X server, as when the window system goes away; the test's connection goes first.
    void end();

    // The X errors of every connection of the process are ignored from now on, as the host's browser
    // engine toolkit ignores those of displays it did not open (SDL's): SDL goes on asking about a
    // window that is gone until it hears so.
    static void ignoreErrors();

private:
    pid_t server_ = -1;
    std::string name_;
    _XDisplay* connection_ = nullptr;
};

}  // namespace qbtest
