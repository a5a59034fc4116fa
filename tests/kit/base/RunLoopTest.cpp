/*
 * Tests the shared main run loop on its virtual clock: posted tasks, delayed and repeating timers,
 * cancellation, posts from other threads, nested runs, and process exit with live timers. Each
 * fixture test starts by resetting the loop and switching the virtual clock on, and ends by
 * resetting it and switching the clock off, so no test's timers or clock time reach the next.
 * Under the virtual clock, delayed tasks move forward only through advance(), while runUntil()
 * also waits on real time for posts from other threads.
 */
#include "kit/base/RunLoop.h"

#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

class RunLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        loop.reset();
        loop.useVirtualClock(true);
    }
    void TearDown() override {
        loop.reset();
        loop.useVirtualClock(false);
    }
    // The loop is a process-wide singleton that every test shares, so SetUp and TearDown are what
    // keep the tests apart.
    kit::RunLoop& loop = kit::RunLoop::main();
};

TEST_F(RunLoopTest, PostedTasksRunLaterInOrder) {
    std::vector<int> order;
    loop.post([&] { order.push_back(1); });
    loop.post([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    loop.runPending();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// A command run from the loop waits for an answer that was posted just before the command ran.
TEST_F(RunLoopTest, TaskThatRunsTheLoopFindsTheTasksQueuedBehindIt) {
    bool answered = false;
    bool sawAnswer = false;
    // The outer task calls runUntil from inside the loop. It passes only if that nested run
    // executes the second task, already queued behind the first, within 0.5 seconds.
    loop.post([&] { sawAnswer = loop.runUntil([&] { return answered; }, 0.5); });
    loop.post([&] { answered = true; });
    loop.runPending();
    EXPECT_TRUE(sawAnswer);
}

TEST_F(RunLoopTest, TaskPostedByATaskRunsOnTheNextTurn) {
    std::vector<int> order;
    loop.post([&] {
        order.push_back(1);
        loop.post([&] { order.push_back(3); });
    });
    loop.post([&] { order.push_back(2); });
    // runPending returns how many tasks it ran. It returns 2 here because the task posted during
    // the run waits for the next call, which then runs 1.
    EXPECT_EQ(loop.runPending(), 2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(loop.runPending(), 1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(RunLoopTest, DelayedTasksRunAtTheirTimeOnTheVirtualClock) {
    std::vector<std::pair<int, double>> ran;
    loop.after(2.0, [&] { ran.push_back({2, loop.now()}); });
    loop.after(0.5, [&] { ran.push_back({1, loop.now()}); });
    // Advancing 1.0 from zero fires only the 0.5 timer, and now() reads 0.5 inside it, not 1.0.
    // The 2.0 timer fires during the second advance, at exactly 2.0.
    loop.advance(1.0);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_DOUBLE_EQ(ran[0].second, 0.5);
    loop.advance(1.0);
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[1].first, 2);
    EXPECT_DOUBLE_EQ(ran[1].second, 2.0);
}

TEST_F(RunLoopTest, RepeatingTimerTicksUntilCancelled) {
    int ticks = 0;
    kit::TimerId id = loop.every(1.0, [&] { ++ticks; });
    // With a 1.0 period, 3.5 seconds gives ticks at 1, 2 and 3.
    loop.advance(3.5);
    EXPECT_EQ(ticks, 3);
    loop.cancel(id);
    loop.advance(5);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(loop.isScheduled(id));
}

TEST_F(RunLoopTest, CancelledTaskNeverRuns) {
    bool ran = false;
    kit::TimerId id = loop.after(1, [&] { ran = true; });
    loop.cancel(id);
    loop.advance(2);
    EXPECT_FALSE(ran);
}

TEST_F(RunLoopTest, TasksPostedFromOtherThreadsRunOnTheLoop) {
    int count = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] {
            for (int j = 0; j < 100; ++j) loop.post([&] { ++count; });
        });
    for (auto& t : threads) t.join();
    // Four threads posting 100 tasks each gives 400. The joins come first, so every post is queued
    // before the loop runs them on this thread.
    EXPECT_TRUE(loop.runUntil([&] { return count == 400; }, 2));
}

TEST_F(RunLoopTest, RunUntilWakesForAPostFromAnotherThread) {
    bool done = false;
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        loop.post([&] { done = true; });
    });
    // The worker posts after about 20 ms of real time, so runUntil must wake for that post instead
    // of waiting out its 2-second limit.
    EXPECT_TRUE(loop.runUntil([&] { return done; }, 2));
    worker.join();
}

TEST_F(RunLoopTest, RunUntilGivesUpAfterItsTimeOut) {
    EXPECT_FALSE(loop.runUntil([] { return false; }, 0.05));
}

TEST_F(RunLoopTest, TaskScheduledFromATaskWaitsForItsOwnTime) {
    std::vector<double> times;
    loop.after(1, [&] {
        times.push_back(loop.now());
        // The inner timer is set at 1.0 and fires at 2.0. It does not fire inside the same
        // advance(1.5) that ran its parent.
        loop.after(1, [&] { times.push_back(loop.now()); });
    });
    loop.advance(1.5);
    EXPECT_EQ(times, (std::vector<double>{1.0}));
    loop.advance(1.0);
    EXPECT_EQ(times, (std::vector<double>{1.0, 2.0}));
}

// Like a carousel's scroll view: held by its own timer's closure, it cancels that timer and sets
// another as it goes.
struct TimerOwner {
    // Each owner is captured by three closures, so it is destroyed only when the loop drops the
    // last of them. Its destructor then calls cancel() and after() on that same loop.
    kit::TimerId timer = 0;
    ~TimerOwner() {
        kit::RunLoop::main().cancel(timer);
        kit::RunLoop::main().after(1, [] {});
    }
};

// The process ends with the main loop still holding timers, tasks and the objects in their closures.
TEST(RunLoopEndTest, EndingWithLiveTimersLetsTheirClosuresCancelTimers) {
    // A fresh process: a fork would also end the threads and statics the other tests left behind.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // This passes only if the child exits with status 0 while the loop tears down closures whose
    // destructors call back into it.
    EXPECT_EXIT(
        {
            auto& loop = kit::RunLoop::main();
            for (int i = 0; i < 50; ++i) {
                auto owner = std::make_shared<TimerOwner>();
                owner->timer = loop.every(0.5, [owner] {});
                loop.after(5, [owner] {});
                loop.post([owner] {});
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
