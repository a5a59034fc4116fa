#pragma once

#include <functional>

#include "kit/services/Location.h"
#include "kit/services/PendingReplies.h"
#include "kit/services/ScriptedOutcomes.h"

namespace kit {

enum class AuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

// The phone's location framework: whether the app may use the position, whether location services
// are on, and one-shot fixes. Fixes are in the map service's plane (BD-09) and come from a position
// the host or a test sets. Every answer comes later on the main run loop.
class LocationManager {
public:
    static constexpr const char* kErrorDomain = "kit.location";
    static constexpr int kErrorLocationUnknown = 0;
    static constexpr int kErrorDenied = 1;
    // A refusal is told almost at once; a fix takes a little longer, like a real receiver.
    static constexpr double kRefusalDelay = 0.01;
    static constexpr double kFixDelay = 0.3;
    // Tian'anmen, Beijing: where a fresh phone stands.
    static constexpr Coordinate kDefaultPosition{39.915119, 116.403963};

    using FixHandler = std::function<void(const Location&)>;
    using FailureHandler = std::function<void(const ServiceError&)>;

    static LocationManager& shared();
    // Back to a fresh phone: not determined, services on, the default position (Beijing), nothing
    // pending or lined up.
    void reset();

    AuthorizationStatus authorizationStatus() const { return status_; }
    void setAuthorizationStatus(AuthorizationStatus status);
    bool locationServicesEnabled() const { return servicesEnabled_; }
    void setLocationServicesEnabled(bool enabled) { servicesEnabled_ = enabled; }

    // Asks the user when the status is not determined; the answer (setUserAnswer) arrives later
    // and is told through onAuthorizationChange. Otherwise nothing happens.
    void requestAuthorization();
    void setUserAnswer(AuthorizationStatus answer) { userAnswer_ = answer; }
    std::function<void(AuthorizationStatus)> onAuthorizationChange;

    // Where the phone is.
    Coordinate position() const { return position_; }
    void setPosition(Coordinate position) { position_ = position; }
    // The next fixes fail with these errors instead.
    void scriptFailure(ServiceError error) { failures_.push(std::move(error)); }

    // One fix. Each request is answered once, by its own handlers. Not authorised or services off:
    // the failure with code kErrorDenied; not determined: the user is asked first.
    void requestLocation(FixHandler onFix, FailureHandler onFailure);
    int pendingRequests() const { return pending_; }

    static ServiceError deniedError();

private:
    LocationManager() = default;
    bool mayLocate() const;
    void answer(const FixHandler& onFix, const FailureHandler& onFailure);

    AuthorizationStatus status_ = AuthorizationStatus::NotDetermined;
    AuthorizationStatus userAnswer_ = AuthorizationStatus::Authorized;
    bool servicesEnabled_ = true;
    Coordinate position_ = kDefaultPosition;
    ScriptedOutcomes<ServiceError> failures_;
    PendingReplies replies_;
    int pending_ = 0;
};

}  // namespace kit
