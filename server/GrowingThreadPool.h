#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

namespace demo {

// The server's workers: none at first, one more whenever a connection comes while every worker is
// busy, up to a limit. A keep-alive connection holds its worker until it closes, so a burst of
// calls needs many; a host that starts with one page needs few, and each worker made before it is
// needed lengthens the host's start.
class GrowingThreadPool : public httplib::TaskQueue {
public:
    explicit GrowingThreadPool(std::size_t limit) : limit_(limit) {}
    ~GrowingThreadPool() override { shutdown(); }

    void enqueue(std::function<void()> job) override;
    // Runs the jobs still queued, then ends and joins every worker.
    void shutdown() override;
    std::size_t workerCount();

private:
    void work();

    const std::size_t limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> workers_;
    std::size_t idle_ = 0;  // workers waiting for a job
    bool shutdown_ = false;
};

}  // namespace demo
