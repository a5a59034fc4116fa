#pragma once

#include <functional>
#include <vector>

#include "kit/base/RunLoop.h"

namespace kit {

// The answers a stand-in object still owes, each due on the main run loop after its delay.
// Replies never run inside the call that schedules them; destroying the owner drops what is
// still pending, so late answers reach nobody.
class PendingReplies {
public:
    PendingReplies() = default;
    ~PendingReplies() { cancelAll(); }
    PendingReplies(const PendingReplies&) = delete;
    PendingReplies& operator=(const PendingReplies&) = delete;

    void schedule(double delay, std::function<void()> reply);
    void cancelAll();
    bool isEmpty() const;

private:
    std::vector<TimerId> timers_;
};

}  // namespace kit
