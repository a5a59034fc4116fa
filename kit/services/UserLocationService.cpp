/*
 * Runs a repeating location request. start asks at once and then on a main run loop timer every
 * kUpdateInterval. stop cancels the timer and bumps the shared generation counter, so answers
 * already on their way are dropped.
 */
#include "kit/services/UserLocationService.h"

#include "kit/services/LocationManager.h"

namespace kit {

void UserLocationService::start() {
    if (running_) return;
    running_ = true;
    requestFix();
    repeat_ = RunLoop::main().every(kUpdateInterval, [this] { requestFix(); });
}

void UserLocationService::stop() {
    if (!running_) return;
    running_ = false;
    ++*generation_;
    RunLoop::main().cancel(repeat_);
}

void UserLocationService::requestFix() {
    // Each request captures a weak handle and the generation at asking time. An answer is passed
    // on only while the counter still exists and is unchanged, so it is dropped after a stop or
    // after the service is destroyed, because the destructor stops it and its shared int is then
    // freed.
    std::weak_ptr<int> token = generation_;
    int generation = *generation_;
    auto current = [token, generation] {
        auto alive = token.lock();
        return alive && *alive == generation;
    };
    LocationManager::shared().requestLocation(
        [this, current](const Location& fix) {
            if (current() && onUpdate) onUpdate(fix);
        },
        [this, current](const ServiceError& error) {
            if (current() && onFailure) onFailure(error);
        });
}

}  // namespace kit
