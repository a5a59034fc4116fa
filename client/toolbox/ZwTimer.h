#pragma once

#include <functional>
#include <memory>

#include "client/toolbox/ZwTimerDelegete.h"
#include "kit/base/Object.h"

namespace qb {

// A repeating timer on the main run loop with an interval in milliseconds, made of one-shot delayed
// tasks: each tick schedules the next one when it is done, so the period is the interval plus the
// tick's own time. A scheduled tick keeps the timer alive until it has run. Make it with make_shared.
class ZwTimer : public kit::Object {
public:
    using Block = std::function<void(ZwTimer&)>;
    static constexpr double kDefaultMilliSecond = 1000;

    ZwTimer() = default;
    explicit ZwTimer(Block block) : block_(std::move(block)) {}
    ~ZwTimer() override { stop(); }

    static std::shared_ptr<ZwTimer> timerWithMilliSecondInterval(double milliSecond, Block block);

    // Starts a chain of ticks. Starting a running timer starts a second chain beside the first.
    void start();
    // No tick is scheduled any more; one already scheduled still fires once.
    void stop() { isRunning_ = false; }
    // Schedules the next tick while running.
    void runTimer();

    bool isRunning() const { return isRunning_; }
    // 0 or less means a second.
    double milliSecond() const { return milliSecond_; }
    void setMilliSecond(double milliSecond) { milliSecond_ = milliSecond; }
    void setBlock(Block block) { block_ = std::move(block); }
    void setDelegate(std::weak_ptr<ZwTimerDelegete> delegate) { delegate_ = std::move(delegate); }

private:
    void tick();

    double milliSecond_ = 0;
    Block block_;
    std::weak_ptr<ZwTimerDelegete> delegate_;
    bool isRunning_ = false;
};

}  // namespace qb
