#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace kit {

// Work off the main thread: one worker runs the tasks in the order given. A task hands its result
// back with RunLoop::main().post(); nothing it touches may be touched by the main thread meanwhile.
class BackgroundQueue {
public:
    using Task = std::function<void()>;

    // The app's queue for background work, made on first use and kept for the run.
    static BackgroundQueue& global();

    BackgroundQueue() = default;
    // Runs the tasks already queued, then stops the worker.
    ~BackgroundQueue();
    BackgroundQueue(const BackgroundQueue&) = delete;
    BackgroundQueue& operator=(const BackgroundQueue&) = delete;

    // Safe from any thread; returns at once.
    void async(Task task);

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace kit
