#include "sim/StopSignals.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace sim {

namespace {

// What the handler may touch: a lock-free atomic and a pipe.
std::atomic<int> firstSignal = 0;
int wakePipe[2] = {-1, -1};

// Written by the destructor to end the wait; no signal has this number.
constexpr unsigned char kWakeByte = 0;

void handle(int signal) {
    int none = 0;
    if (!firstSignal.compare_exchange_strong(none, signal)) _exit(128 + signal);
    int savedErrno = errno;  // the interrupted code may be about to read it
    auto byte = static_cast<unsigned char>(signal);
    // Only the first signal writes, so the pipe has room; without a pipe `received()` still tells.
    ssize_t written = write(wakePipe[1], &byte, 1);
    (void)written;
    errno = savedErrno;
}

// Interrupted calls go on by themselves (SA_RESTART), so no code of the host or of its libraries
// sees a stray EINTR where it does not expect one.
void install(int signal, struct sigaction& old) {
    struct sigaction action {};
    action.sa_handler = handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, &old);
}

}  // namespace

StopSignals::StopSignals(std::function<void()> onStop) {
    firstSignal = 0;
    if (pipe2(wakePipe, O_CLOEXEC) != 0) wakePipe[0] = wakePipe[1] = -1;
    waiting_ = std::thread([onStop = std::move(onStop)] {
        for (;;) {
            unsigned char byte = kWakeByte;
            ssize_t count = read(wakePipe[0], &byte, 1);
            if (count < 0 && errno == EINTR) continue;
            if (count != 1 || byte == kWakeByte) return;
            onStop();
        }
    });
    install(SIGINT, oldInterrupt_);
    install(SIGTERM, oldTerminate_);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &oldInterrupt_, nullptr);
    sigaction(SIGTERM, &oldTerminate_, nullptr);
    unsigned char byte = kWakeByte;
    // Without a pipe the waiter has ended already: it could not read.
    ssize_t written = write(wakePipe[1], &byte, 1);
    (void)written;
    waiting_.join();
    for (int& end : wakePipe) {
        if (end >= 0) close(end);
        end = -1;
    }
}

int StopSignals::received() const {
    return firstSignal;
}

}  // namespace sim
