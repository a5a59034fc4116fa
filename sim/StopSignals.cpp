#include "sim/StopSignals.h"

#include <pthread.h>

#include <cstdlib>

namespace sim {

namespace {

// Sent by the destructor to end the wait; blocked like the others, so it kills nothing.
constexpr int kWakeSignal = SIGUSR1;

}  // namespace

StopSignals::StopSignals(std::function<void()> onStop) {
    sigemptyset(&signals_);
    for (int signal : {SIGINT, SIGTERM, kWakeSignal}) sigaddset(&signals_, signal);
    pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
    waiting_ = std::thread([this, onStop = std::move(onStop)] {
        for (;;) {
            int signal = 0;
            if (sigwait(&signals_, &signal) != 0 || signal == kWakeSignal) return;
            if (received_) std::_Exit(128 + signal);
            received_ = signal;
            onStop();
        }
    });
}

StopSignals::~StopSignals() {
    pthread_kill(waiting_.native_handle(), kWakeSignal);
    waiting_.join();
}

}  // namespace sim
