/*
 * Starts a private Xvfb server, learns its display number through a pipe, and opens the test's own
 * connection to it. Through that connection the test finds windows by title, destroys them or cuts
 * their clients off. end() closes the connection before it stops and reaps the server.
 */
#include "tests/sim/TestXDisplay.h"

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Where Xvfb writes the number of the display it took, once it takes connections.
constexpr int kDisplayFd = 3;
constexpr int kStartTimeoutMs = 10000;

}  // namespace

namespace qbtest {

TestXDisplay::TestXDisplay() {
    int taken[2];
    // Without a pipe no server starts, so name() stays empty.
    if (pipe(taken) != 0) return;
    std::string fd = std::to_string(kDisplayFd);
    std::vector<char*> argv = {const_cast<char*>("Xvfb"),      const_cast<char*>("-displayfd"), fd.data(),
                               const_cast<char*>("-nolisten"), const_cast<char*>("tcp"),        nullptr};
    // Taken before the fork so that the child can see whether its parent was already gone.
    pid_t test = getpid();
    server_ = fork();
    if (server_ == 0) {
        // The server ends with the test however the test ends (a crash, a time-out's kill), so that
        // none is left holding the output that ctest reads to its end. Only calls that are safe after
        // a fork, until the exec.
        close(taken[0]);
        // If the parent died before PR_SET_PDEATHSIG took hold, getppid no longer matches and the
        // child quits instead of leaving a server that no one ends; fd 3 is where -displayfd makes
        // Xvfb write its number.
        if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != test || dup2(taken[1], kDisplayFd) < 0)
            _exit(127);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(taken[1]);
    pollfd said{taken[0], POLLIN, 0};
    char number[16] = {};
    // A server that fails, exits or stays silent for ten seconds yields no read and an empty name.
    // Otherwise "99\n" becomes ":99" through atoi, and reading at most 15 bytes keeps the buffer
    // terminated.
    if (server_ > 0 && poll(&said, 1, kStartTimeoutMs) == 1 && read(taken[0], number, sizeof number - 1) > 0)
        name_ = ":" + std::to_string(std::atoi(number));
    close(taken[0]);
    if (!name_.empty()) connection_ = XOpenDisplay(name_.c_str());
    if (!connection_) name_.clear();
}

TestXDisplay::~TestXDisplay() {
    end();
}

void TestXDisplay::end() {
    if (connection_) XCloseDisplay(connection_);
    connection_ = nullptr;
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
    server_ = -1;
}

unsigned long TestXDisplay::windowTitled(const std::string& title) const {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(connection_, DefaultRootWindow(connection_), &root, &parent, &children, &count)) return 0;
    Window found = 0;
    // Only the root's direct children are searched, and the first one with a matching WM name
    // wins.
    for (unsigned i = 0; i < count && !found; ++i) {
        XTextProperty name{};
        if (!XGetWMName(connection_, children[i], &name)) continue;
        if (title == std::string(reinterpret_cast<char*>(name.value), name.nitems)) found = children[i];
        XFree(name.value);
    }
    if (children) XFree(children);
    return found;
}

void TestXDisplay::destroyFromOutside(unsigned long window) const {
    Atom state = XInternAtom(connection_, "_NET_WM_STATE", False);
    Atom focused = XInternAtom(connection_, "_NET_WM_STATE_FOCUSED", False);
    XChangeProperty(connection_, window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&focused), 1);
    XDestroyWindow(connection_, window);
    XSync(connection_, False);
}

void TestXDisplay::cutClientOf(unsigned long window) const {
    XKillClient(connection_, window);
    XSync(connection_, False);
}

void TestXDisplay::ignoreErrors() {
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

}  // namespace qbtest
