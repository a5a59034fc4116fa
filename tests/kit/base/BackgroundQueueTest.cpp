/*
 * Checks that a BackgroundQueue runs tasks one after another in the order given, off the main
 * loop's thread, and finishes what it holds when destroyed. A task on the global queue can hand a
 * result back by posting to the main loop.
 */
#include "kit/base/BackgroundQueue.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "kit/base/RunLoop.h"

using namespace kit;

namespace {

TEST(BackgroundQueueTest, RunsTasksInOrderOffTheMainThreadAndHandsResultsBack) {
    auto& loop = RunLoop::main();
    std::vector<int> order;
    std::vector<bool> onMainThread;
    {
        BackgroundQueue queue;
        for (int i = 0; i < 5; ++i)
            queue.async([&, i] {
                order.push_back(i);
                onMainThread.push_back(loop.isCurrentThread());
            });
    }  // the queue runs what it holds before it goes
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(onMainThread, std::vector<bool>(5, false));

    bool handedBack = false;
    std::thread::id worker;
    BackgroundQueue::global().async([&] {
        worker = std::this_thread::get_id();
        loop.post([&] { handedBack = loop.isCurrentThread(); });
    });
    // Runs the main loop until the posted closure has set handedBack; the check expects that to
    // happen.
    EXPECT_TRUE(loop.runUntil([&] { return handedBack; }));
    EXPECT_NE(worker, std::this_thread::get_id());
}

}  // namespace
