/*
 * Holds the shared map service's state: whether it started, the scripted refusals and search
 * errors, and the answer timing that answerSearch uses for each accepted request.
 */
#include "kit/services/MapService.h"

namespace kit {

MapService& MapService::shared() {
    static MapService service;
    return service;
}

void MapService::reset() {
    replies_.cancelAll();
    started_ = false;
    reversed_ = false;
    requestCount_ = 0;
    searchErrors_.clear();
    refusals_.clear();
    onNetworkState = nullptr;
}

bool MapService::start(const std::string& key) {
    if (key.empty()) return false;
    started_ = true;
    replies_.schedule(kAnswerDelay, [this] {
        if (onNetworkState) onNetworkState(0);
    });
    return true;
}

bool MapService::acceptRequest() {
    // A scripted refusal is used up even when the service has not started.
    if (refusals_.take()) return false;
    return started_;
}

double MapService::nextAnswerDelay() {
    ++requestCount_;
    if (!reversed_) return kAnswerDelay;
    // Each later request is due a little sooner than the one before it.
    return kAnswerDelay * (1 + 1.0 / requestCount_);
}

}  // namespace kit
