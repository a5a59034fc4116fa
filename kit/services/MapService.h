#pragma once

#include <functional>
#include <string>
#include <utility>

#include "kit/services/PendingReplies.h"
#include "kit/services/ScriptedOutcomes.h"

namespace kit {

// Error codes of the map service's searches (geocoding, places, routes).
enum MapSearchError {
    MapSearchNoError = 0,
    MapSearchAmbiguousKeyword = 1,
    MapSearchAmbiguousAddress = 2,
    MapSearchNoTransitInCity = 3,
    MapSearchNoTransitAcrossCities = 4,
    MapSearchResultNotFound = 5,
    MapSearchStartEndTooNear = 6,
    MapSearchNetworkError = 8,
    MapSearchNetworkTimeout = 9,
};

// The map service as a whole: started once with an access key; the searches refuse requests
// until it has started. Tests and the host script its answers here: the next search errors, the
// next refusals, and whether answers come back in the order asked or the other way round.
class MapService {
public:
    static constexpr double kAnswerDelay = 0.2;

    static MapService& shared();
    void reset();

    // Answers whether the service started; an empty key is refused. The network state (0: fine)
    // is reported later through onNetworkState.
    [[nodiscard]] bool start(const std::string& key);
    bool isStarted() const { return started_; }
    std::function<void(int state)> onNetworkState;

    // The next search answers carry this error code instead of their result.
    void scriptSearchError(int code) { searchErrors_.push(code); }
    // The next search requests are not accepted.
    void scriptRefusal() { refusals_.push(true); }
    // Later requests are answered first (each answer still goes to its own request).
    void setAnswersReversed(bool reversed) { reversed_ = reversed; }

    // For the search objects: refuses the request when the service does not accept it; otherwise
    // runs `lookUp` (a result and its error code) and hands its answer, or a scripted error with an
    // empty result, to `deliver` later on the main run loop. Dropping `replies` drops the answer.
    template <typename LookUp, typename Deliver>
    bool answerSearch(PendingReplies& replies, LookUp lookUp, Deliver deliver) {
        if (!acceptRequest()) return false;
        auto [result, error] = lookUp();
        if (auto scripted = searchErrors_.take()) error = *scripted;
        if (error != MapSearchNoError) result = {};
        replies.schedule(nextAnswerDelay(), [deliver = std::move(deliver), result = std::move(result),
                                             error = error] { deliver(result, error); });
        return true;
    }

private:
    bool acceptRequest();
    double nextAnswerDelay();

    MapService() = default;

    bool started_ = false;
    bool reversed_ = false;
    int requestCount_ = 0;
    ScriptedOutcomes<int> searchErrors_;
    ScriptedOutcomes<bool> refusals_;
    PendingReplies replies_;
};

}  // namespace kit
