/*
 * Keeps the run-loop timers of replies still owed so that all of them can be cancelled together or
 * checked for being done.
 */
#include "kit/services/PendingReplies.h"

#include <algorithm>

namespace kit {

void PendingReplies::schedule(double delay, std::function<void()> reply) {
    auto& loop = RunLoop::main();
    // Drops timers that have already fired or been cancelled, so the list holds only live ones
    // instead of growing with every reply.
    std::erase_if(timers_, [&](TimerId id) { return !loop.isScheduled(id); });
    timers_.push_back(loop.after(delay, std::move(reply)));
}

void PendingReplies::cancelAll() {
    for (auto id : timers_) RunLoop::main().cancel(id);
    timers_.clear();
}

// True when no timer in the list is still scheduled, even if fired ones remain listed.
bool PendingReplies::isEmpty() const {
    return std::none_of(timers_.begin(), timers_.end(),
                        [](TimerId id) { return RunLoop::main().isScheduled(id); });
}

}  // namespace kit
