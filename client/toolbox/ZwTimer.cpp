/*
 * Repeats by scheduling one delayed task at a time on the main run loop. Each tick calls the
 * block, then the delegate, then schedules the next tick while the timer still runs.
 */
#include "client/toolbox/ZwTimer.h"

#include "kit/base/RunLoop.h"

namespace qb {

std::shared_ptr<ZwTimer> ZwTimer::timerWithMilliSecondInterval(double milliSecond, Block block) {
    auto timer = std::make_shared<ZwTimer>(std::move(block));
    timer->setMilliSecond(milliSecond);
    return timer;
}

void ZwTimer::start() {
    isRunning_ = true;
    runTimer();
}

void ZwTimer::runTimer() {
    if (!isRunning_) return;
    // Converts milliseconds to seconds: 250 gives 0.25, while zero or a negative value falls back
    // to 1000, that is 1 s.
    double interval = (milliSecond_ > 0 ? milliSecond_ : kDefaultMilliSecond) / 1000;
    kit::RunLoop::main().after(interval, [self = sharedAs<ZwTimer>()] { self->tick(); });
}

void ZwTimer::tick() {
    if (block_) block_(*this);
    if (auto delegate = delegate_.lock()) delegate->ZwTimerEvent(*this);
    runTimer();
}

}  // namespace qb
