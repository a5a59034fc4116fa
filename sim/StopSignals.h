#pragma once

#include <atomic>
#include <csignal>
#include <functional>
#include <thread>

namespace sim {

// Ctrl-C (SIGINT) and SIGTERM as a request to stop: a thread of its own waits for them and calls
// `onStop`, so that the host can end its loop and clean up (a temporary home) as at a normal end.
// A second one ends the process at once (a command that does not give way). Made before any other
// thread starts, so that every thread inherits the blocked signals.
class StopSignals {
public:
    explicit StopSignals(std::function<void()> onStop);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked to stop, or 0.
    int received() const { return received_; }

private:
    sigset_t signals_;
    std::atomic<int> received_ = 0;
    std::thread waiting_;
};

}  // namespace sim
