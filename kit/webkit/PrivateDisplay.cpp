#include "kit/webkit/PrivateDisplay.h"

#include "kit/base/Log.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kit {

namespace {

// How long Xvfb may take to say which display it took.
constexpr int kStartTimeoutMs = 10000;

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
            // A server left behind by a crashed or killed process ends with it.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(1);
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
        pollfd watch{fd, POLLIN, 0};
        char c;
        while (poll(&watch, 1, kStartTimeoutMs) > 0 && read(fd, &c, 1) == 1) {
            if (c == '\n') return text;
            text += c;
        }
        return {};
    }

    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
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

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace

bool PrivateDisplay::ensure() {
    static const bool kReady = hasDisplay() || startServer();
    return kReady;
}

}  // namespace kit
