/*
 * Calendar time shared by the process: system time, or a value pinned by set() or advance() until
 * useSystemTime().
 */
#include "kit/base/WallClock.h"

#include <chrono>
#include <mutex>
#include <optional>

namespace kit {

namespace {
std::mutex clockMutex;
std::optional<double> pinned;
}  // namespace

double WallClock::now() {
    std::lock_guard lock(clockMutex);
    if (pinned) return *pinned;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void WallClock::set(double secondsSince1970) {
    std::lock_guard lock(clockMutex);
    pinned = secondsSince1970;
}

void WallClock::advance(double seconds) {
    // now() locks clockMutex itself, so it is read first; on an unpinned clock this pins real time
    // plus seconds.
    double from = now();
    std::lock_guard lock(clockMutex);
    pinned = from + seconds;
}

void WallClock::useSystemTime() {
    std::lock_guard lock(clockMutex);
    pinned.reset();
}

}  // namespace kit
