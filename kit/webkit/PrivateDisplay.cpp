#include "kit/webkit/PrivateDisplay.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "kit/base/Log.h"

namespace kit {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long Xvfb may take to say which display it took.
constexpr milliseconds kStartTimeout{10000};
// How long Xvfb may take to end after SIGTERM before it is killed.
constexpr milliseconds kStopTimeout{2000};
constexpr int kStopPollMs = 10;

int millisecondsUntil(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

// In the forked child, before exec: the server must end with this process, whatever the thread
// that forked had set up. A child keeps that thread's signal mask and ignored signals through
// exec, and a blocked SIGTERM makes both the death signal and the stop at exit miss it.
void prepareChild(pid_t parent) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, SIG_DFL);
    // A session of its own: Ctrl-C at the host's terminal stops the host, which then ends the
    // server in order, instead of pulling the display away under the browser.
    setsid();
    // A server left behind by a crashed or killed process ends with it (the death signal comes
    // when the forking thread ends: the main thread, which lives as long as the process).
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(1);
}

// The running server, ended by the destructor at exit.
class XvfbServer {
public:
    ~XvfbServer() { stop(); }

    // Starts the server and answers its display name, or nothing.
    std::string start() {
        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0) return {};
        pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            prepareChild(parent);
            dup2(pipeFds[1], 3);  // dup2 clears close-on-exec on the copy
            int devNull = open("/dev/null", O_RDWR);
            dup2(devNull, STDIN_FILENO);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            execlp("Xvfb", "Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1280x1024x24",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        std::string number = pid_ > 0 ? readNumber(pipeFds[0]) : "";
        close(pipeFds[0]);
        if (number.empty()) {
            stop();
            return {};
        }
        return ":" + number;
    }

private:
    // Xvfb writes the display number and a newline once it accepts connections.
    static std::string readNumber(int fd) {
        std::string text;
        auto deadline = Clock::now() + kStartTimeout;
        pollfd watch{fd, POLLIN, 0};
        for (;;) {
            int ready = poll(&watch, 1, millisecondsUntil(deadline));
            if (ready < 0 && errno == EINTR) continue;
            char c;
            if (ready <= 0 || read(fd, &c, 1) != 1) return {};
            if (c == '\n') return text;
            text += c;
        }
    }

    // Asks the server to end, and kills it when it does not within the limit: the process must
    // not hang at its exit.
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        if (!waitForEnd(kStopTimeout)) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

    [[nodiscard]] bool waitForEnd(milliseconds limit) const {
        auto deadline = Clock::now() + limit;
        do {
            pid_t ended = waitpid(pid_, nullptr, WNOHANG);
            if (ended == pid_ || (ended < 0 && errno != EINTR)) return true;
            poll(nullptr, 0, kStopPollMs);
        } while (millisecondsUntil(deadline) > 0);
        return false;
    }

    pid_t pid_ = -1;
};

bool startServer() {
    static XvfbServer server;
    std::string display = server.start();
    if (display.empty()) {
        log("PrivateDisplay: Xvfb did not start");
        return false;
    }
    setenv("DISPLAY", display.c_str(), 1);
    return true;
}

}  // namespace

bool PrivateDisplay::start() {
    static const bool kRunning = startServer();
    return kRunning;
}

}  // namespace kit
