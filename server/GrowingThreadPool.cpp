/*
 * Runs queued jobs on worker threads started only on demand: enqueue adds a thread while queued
 * jobs outnumber idle workers and the limit allows, otherwise wakes one waiting worker. work()
 * counts itself in idle_ while it waits and keeps taking jobs after shutdown_ is set until the
 * queue is empty.
 */
#include "server/GrowingThreadPool.h"

namespace demo {

void GrowingThreadPool::enqueue(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // Example: two idle workers and three queued jobs start a third worker, if the limit allows
    // it.
    if (idle_ < jobs_.size() && workers_.size() < limit_)
        workers_.emplace_back([this] { work(); });
    else
        wake_.notify_one();
}

void GrowingThreadPool::shutdown() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        shutdown_ = true;
        workers.swap(workers_);
    }
    wake_.notify_all();
    for (auto& worker : workers) worker.join();
}

std::size_t GrowingThreadPool::workerCount() {
    std::lock_guard lock(mutex_);
    return workers_.size();
}

void GrowingThreadPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [this] { return !jobs_.empty() || shutdown_; });
        --idle_;
        if (jobs_.empty()) return;
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace demo
