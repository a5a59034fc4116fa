#pragma once

#include <csignal>
#include <functional>
#include <thread>

namespace sim {

// Ctrl-C (SIGINT) and SIGTERM as a request to stop: a handler hands the signal to a thread of its
// own, which calls `onStop`, so that the host can end its loop and clean up (a temporary home) as
// at a normal end. A second one ends the process at once (a command that does not give way).
// No thread blocks the signals: the programs the host starts (the private display, the browser's
// processes) begin with the signal mask of the thread that starts them, and must stay stoppable.
// One at a time per process (the handlers are process-wide).
class StopSignals {
public:
    explicit StopSignals(std::function<void()> onStop);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked to stop, or 0.
    int received() const;

private:
    struct sigaction oldInterrupt_ {};
    struct sigaction oldTerminate_ {};
    std::thread waiting_;
};

}  // namespace sim
