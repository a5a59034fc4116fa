#pragma once

#include <atomic>
#include <chrono>

namespace demo {

// The server's time: the system's, which tests move on (DemoServer::advanceClock) to see what
// expires without waiting for it.
class ServerClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    TimePoint now() const {
        return std::chrono::system_clock::now() + std::chrono::seconds(offsetSeconds_.load());
    }
    void advance(std::chrono::seconds by) { offsetSeconds_ += by.count(); }

private:
    std::atomic<long long> offsetSeconds_{0};
};

}  // namespace demo
