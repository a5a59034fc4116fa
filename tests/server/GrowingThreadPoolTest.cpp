#include "server/GrowingThreadPool.h"

#include <atomic>
#include <future>

#include <gtest/gtest.h>

namespace demo {

namespace {

// No worker before the first job. Held jobs (keep-alive connections) get one worker each up to the
// limit, the rest wait their turn and all run once the held ones let go.
TEST(GrowingThreadPool, GrowsToItsLimitWhileEveryWorkerIsBusy) {
    constexpr int kJobs = 12;
    GrowingThreadPool pool(4);
    EXPECT_EQ(pool.workerCount(), 0u);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> running = 0, mostAtOnce = 0, finished = 0;
    for (int i = 0; i < kJobs; ++i)
        pool.enqueue([&, released] {
            int now = ++running;
            for (int most = mostAtOnce; now > most && !mostAtOnce.compare_exchange_weak(most, now);) {
            }
            released.wait();
            --running;
            ++finished;
        });
    while (running < 4) std::this_thread::yield();
    EXPECT_EQ(pool.workerCount(), 4u);
    release.set_value();
    pool.shutdown();
    EXPECT_EQ(finished, kJobs);
    EXPECT_EQ(mostAtOnce, 4);
}

}  // namespace

}  // namespace demo
