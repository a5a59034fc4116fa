#pragma once

#include <functional>
#include <memory>

#include "kit/base/RunLoop.h"
#include "kit/services/Location.h"

namespace kit {

// The map service's user-location service: once started it reports the position through the
// location framework, again every kUpdateInterval while it runs, until stopped. Failures are
// reported and the service keeps running.
class UserLocationService {
public:
    static constexpr double kUpdateInterval = 1.0;

    UserLocationService() = default;
    ~UserLocationService() { stop(); }
    UserLocationService(const UserLocationService&) = delete;
    UserLocationService& operator=(const UserLocationService&) = delete;

    // Starting a running service changes nothing.
    void start();
    void stop();
    bool isRunning() const { return running_; }

    std::function<void(const Location&)> onUpdate;
    std::function<void(const ServiceError&)> onFailure;

private:
    void requestFix();

    bool running_ = false;
    // Answers of the location framework check this, so that none reaches a stopped or gone service.
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
    TimerId repeat_ = 0;
};

}  // namespace kit
