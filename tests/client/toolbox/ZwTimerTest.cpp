/*
 * Drives ZwTimer on the main run loop's virtual clock, so time moves only when advance is called
 * and due ticks fire in a fixed order. The fixture resets the loop before and after each test. It
 * builds a 100 ms timer whose block and delegate each count one call per tick. The tests cover
 * start and stop, duplicate starts, the fallback interval, interval changes, and how a pending
 * tick keeps the timer alive.
 */
#include "client/toolbox/ZwTimer.h"

#include <gtest/gtest.h>

#include "kit/base/RunLoop.h"

namespace qb {

namespace {

// A delegate that counts events, so delegate calls can be checked against block calls.
class TickCounter : public ZwTimerDelegete {
public:
    void ZwTimerEvent(ZwTimer&) override { ++ticks; }
    int ticks = 0;
};

class ZwTimerTest : public ::testing::Test {
protected:
    ZwTimerTest() {
        kit::RunLoop::main().reset();
        kit::RunLoop::main().useVirtualClock(true);
        delegate = std::make_shared<TickCounter>();
        timer = ZwTimer::timerWithMilliSecondInterval(100, [this](ZwTimer&) { ++blockCalls; });
        timer->setDelegate(delegate);
    }
    ~ZwTimerTest() override { kit::RunLoop::main().reset(); }

    void advance(double seconds) { kit::RunLoop::main().advance(seconds); }

    std::shared_ptr<TickCounter> delegate;
    std::shared_ptr<ZwTimer> timer;
    int blockCalls = 0;
};

// By 0.35 s after start, the ticks at 0.1, 0.2 and 0.3 s have fired. After stop, only the tick
// pending at 0.4 s still arrives.
TEST_F(ZwTimerTest, TicksEveryIntervalUntilStopped) {
    EXPECT_FALSE(timer->isRunning());
    advance(1);
    EXPECT_EQ(blockCalls, 0) << "a new timer waits for start";

    timer->start();
    EXPECT_TRUE(timer->isRunning());
    advance(0.05);
    EXPECT_EQ(blockCalls, 0) << "nothing runs inside start";
    advance(0.3);
    EXPECT_EQ(blockCalls, 3);
    EXPECT_EQ(delegate->ticks, 3);

    // The tick already scheduled still comes, once.
    timer->stop();
    EXPECT_FALSE(timer->isRunning());
    advance(1);
    EXPECT_EQ(blockCalls, 4);
    EXPECT_EQ(delegate->ticks, 4);
}

// Each start schedules its own chain. By 0.15 s each chain has fired once, and by 0.35 s each has
// fired three times, six in all.
TEST_F(ZwTimerTest, StartingTwiceRunsTwoChains) {
    timer->start();
    timer->start();
    advance(0.15);
    EXPECT_EQ(blockCalls, 2);
    advance(0.2);
    EXPECT_EQ(blockCalls, 6);
}

// With 0 or -5 ms the first tick comes after one second: none at 0.999 s, one at 1.001 s. After
// stop, the 2 s advance drains the one tick still pending before the next case starts.
TEST_F(ZwTimerTest, IntervalOfZeroOrLessIsOneSecond) {
    for (double interval : {0.0, -5.0}) {
        blockCalls = 0;
        timer->setMilliSecond(interval);
        timer->start();
        advance(0.999);
        EXPECT_EQ(blockCalls, 0) << interval;
        advance(0.002);
        EXPECT_EQ(blockCalls, 1) << interval;
        timer->stop();
        advance(2);
    }
}

// The tick scheduled at start still fires at 0.1 s. The next tick is scheduled after the change to
// 500 ms, so it falls at 0.6 s, between the checks at 0.58 and 0.62 s.
TEST_F(ZwTimerTest, ChangedIntervalCountsFromTheNextScheduling) {
    timer->start();
    advance(0.05);
    timer->setMilliSecond(500);
    advance(0.06);
    EXPECT_EQ(blockCalls, 1) << "the tick scheduled before the change keeps its time";
    advance(0.47);
    EXPECT_EQ(blockCalls, 1);
    advance(0.04);
    EXPECT_EQ(blockCalls, 2);
}

TEST_F(ZwTimerTest, ScheduledTickKeepsTheTimerAliveAndAGoneDelegateIsSkipped) {
    std::weak_ptr<ZwTimer> watch = timer;
    timer->start();
    delegate.reset();
    timer.reset();
    EXPECT_FALSE(watch.expired()) << "the scheduled tick holds it";
    advance(0.15);
    EXPECT_EQ(blockCalls, 1);
    watch.lock()->stop();
    advance(0.15);
    EXPECT_TRUE(watch.expired()) << "no tick holds it any more";
}

}  // namespace

}  // namespace qb
