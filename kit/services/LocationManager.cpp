/*
 * Simulates the phone's location framework as one shared instance: every answer is queued on
 * replies_ and decided only when it runs, from the status, services switch, position and scripted
 * failures at that moment. A request made while the status is not determined starts
 * requestAuthorization and re-issues itself after the same delay, so the user's answer is in place
 * first. pending_ counts requests whose reply has not run yet.
 */
#include "kit/services/LocationManager.h"

#include "kit/base/WallClock.h"

namespace kit {

LocationManager& LocationManager::shared() {
    static LocationManager manager;
    return manager;
}

void LocationManager::reset() {
    // Cancelled replies never run their decrement, so pending_ is zeroed by hand below.
    replies_.cancelAll();
    status_ = AuthorizationStatus::NotDetermined;
    userAnswer_ = AuthorizationStatus::Authorized;
    servicesEnabled_ = true;
    position_ = kDefaultPosition;
    failures_.clear();
    onAuthorizationChange = nullptr;
    pending_ = 0;
}

void LocationManager::setAuthorizationStatus(AuthorizationStatus status) {
    if (status_ == status) return;
    status_ = status;
    if (onAuthorizationChange) onAuthorizationChange(status);
}

void LocationManager::requestAuthorization() {
    if (status_ != AuthorizationStatus::NotDetermined) return;
    replies_.schedule(kRefusalDelay, [this] {
        // Checked again when it runs, so a status set directly in the meantime wins over the
        // scripted answer.
        if (status_ == AuthorizationStatus::NotDetermined) setAuthorizationStatus(userAnswer_);
    });
}

ServiceError LocationManager::deniedError() {
    return {kErrorDomain, kErrorDenied, "location use is not authorised"};
}

bool LocationManager::mayLocate() const {
    return servicesEnabled_ && status_ != AuthorizationStatus::Denied &&
           status_ != AuthorizationStatus::Restricted;
}

void LocationManager::requestLocation(FixHandler onFix, FailureHandler onFailure) {
    ++pending_;
    if (status_ == AuthorizationStatus::NotDetermined && servicesEnabled_) {
        requestAuthorization();
        // The user's answer lands first (same delay, scheduled earlier), then the fix is decided.
        replies_.schedule(kRefusalDelay, [this, onFix = std::move(onFix), onFailure = std::move(onFailure)] {
            // This decrement and the re-issued request's increment keep pending_ at one for this
            // request throughout.
            --pending_;
            requestLocation(onFix, onFailure);
        });
        return;
    }
    double delay = mayLocate() ? kFixDelay : kRefusalDelay;
    replies_.schedule(delay, [this, onFix = std::move(onFix), onFailure = std::move(onFailure)] {
        --pending_;
        answer(onFix, onFailure);
    });
}

void LocationManager::answer(const FixHandler& onFix, const FailureHandler& onFailure) {
    // Refusal is checked before scripted failures, so a refused request leaves the failure queue
    // untouched.
    if (!mayLocate()) {
        if (onFailure) onFailure(deniedError());
        return;
    }
    if (auto failure = failures_.take()) {
        if (onFailure) onFailure(*failure);
        return;
    }
    if (onFix) onFix(Location{position_, 65, WallClock::now()});
}

}  // namespace kit
