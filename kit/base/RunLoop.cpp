#include "kit/base/RunLoop.h"

#include <chrono>
#include <limits>

namespace kit {

namespace {
double monotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

RunLoop::RunLoop() : realStart_(monotonicSeconds()) {}

double RunLoop::realNow() const { return monotonicSeconds() - realStart_; }

double RunLoop::now() const {
    std::lock_guard lock(mutex_);
    return virtual_ ? virtualNow_ : realNow();
}

void RunLoop::useVirtualClock(bool on) {
    std::lock_guard lock(mutex_);
    virtual_ = on;
}

bool RunLoop::isVirtualClock() const {
    std::lock_guard lock(mutex_);
    return virtual_;
}

void RunLoop::post(Task task) {
    {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(task));
    }
    wake_.notify_all();
}

TimerId RunLoop::after(double delay, Task task) {
    TimerId id;
    {
        std::lock_guard lock(mutex_);
        id = nextId_++;
        double base = virtual_ ? virtualNow_ : realNow();
        timers_[id] = Timer{base + std::max(0.0, delay), 0, std::move(task)};
    }
    wake_.notify_all();
    return id;
}

TimerId RunLoop::every(double interval, Task task) {
    TimerId id;
    {
        std::lock_guard lock(mutex_);
        id = nextId_++;
        double base = virtual_ ? virtualNow_ : realNow();
        // A zero interval would spin the loop; the shortest period is a millisecond.
        double period = std::max(interval, 0.001);
        timers_[id] = Timer{base + period, period, std::move(task)};
    }
    wake_.notify_all();
    return id;
}

void RunLoop::cancel(TimerId id) {
    Task dropped;  // destroyed outside the lock: its captures may cancel other timers
    std::lock_guard lock(mutex_);
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    dropped = std::move(it->second.task);
    timers_.erase(it);
}

bool RunLoop::isScheduled(TimerId id) const {
    std::lock_guard lock(mutex_);
    return timers_.count(id) > 0;
}

// Runs the earliest timer due at or before `limit`, if any. Timers due at the same time run in
// the order they were scheduled.
bool RunLoop::runOneDueTimer(double limit) {
    Task task;
    {
        std::lock_guard lock(mutex_);
        auto best = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->second.due <= limit && (best == timers_.end() || it->second.due < best->second.due))
                best = it;
        }
        if (best == timers_.end()) return false;
        if (virtual_ && best->second.due > virtualNow_) virtualNow_ = best->second.due;
        if (best->second.interval > 0) {
            task = best->second.task;
            best->second.due += best->second.interval;
        } else {
            task = std::move(best->second.task);
            timers_.erase(best);
        }
    }
    task();
    return true;
}

int RunLoop::runPending() {
    std::deque<Task> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(posted_);
    }
    int ran = 0;
    for (auto& task : batch) {
        task();
        ++ran;
    }
    // Timers that are due now; a repeating timer runs at most once per turn.
    double limit = now();
    std::map<TimerId, bool> seen;
    for (;;) {
        TimerId next = 0;
        {
            std::lock_guard lock(mutex_);
            double bestDue = std::numeric_limits<double>::infinity();
            for (auto& [id, timer] : timers_) {
                if (timer.due <= limit && timer.due < bestDue && !seen.count(id)) {
                    bestDue = timer.due;
                    next = id;
                }
            }
        }
        if (!next) break;
        seen[next] = true;
        Task task;
        {
            std::lock_guard lock(mutex_);
            auto it = timers_.find(next);
            if (it == timers_.end()) continue;
            if (it->second.interval > 0) {
                task = it->second.task;
                it->second.due += it->second.interval;
                if (it->second.due <= limit) it->second.due = limit + it->second.interval;
            } else {
                task = std::move(it->second.task);
                timers_.erase(it);
            }
        }
        task();
        ++ran;
    }
    return ran;
}

void RunLoop::advance(double seconds) {
    if (!isVirtualClock()) {
        double end = realNow() + seconds;
        runUntil([&] { return realNow() >= end; }, seconds + 1);
        return;
    }
    double end;
    {
        std::lock_guard lock(mutex_);
        end = virtualNow_ + std::max(0.0, seconds);
    }
    for (;;) {
        runPending();
        if (!runOneDueTimer(end)) break;
    }
    {
        std::lock_guard lock(mutex_);
        if (virtualNow_ < end) virtualNow_ = end;
    }
    runPending();
}

void RunLoop::waitForWork(double realSeconds) {
    std::unique_lock lock(mutex_);
    if (!posted_.empty() || quit_) return;
    double wait = realSeconds;
    if (!virtual_) {
        double current = realNow();
        for (auto& [id, timer] : timers_) wait = std::min(wait, timer.due - current);
    }
    if (wait <= 0) return;
    wake_.wait_for(lock, std::chrono::duration<double>(wait),
                   [&] { return !posted_.empty() || quit_; });
}

bool RunLoop::runUntil(const std::function<bool()>& done, double realTimeout) {
    double end = monotonicSeconds() + realTimeout;
    for (;;) {
        runPending();
        if (done()) return true;
        double left = end - monotonicSeconds();
        if (left <= 0) return false;
        waitForWork(std::min(left, 0.05));
    }
}

void RunLoop::run() {
    {
        std::lock_guard lock(mutex_);
        quit_ = false;
    }
    for (;;) {
        runPending();
        {
            std::lock_guard lock(mutex_);
            if (quit_) return;
        }
        waitForWork(0.05);
    }
}

void RunLoop::quit() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
}

bool RunLoop::isIdle() const {
    std::lock_guard lock(mutex_);
    return posted_.empty() && timers_.empty();
}

double RunLoop::nextDueTime() const {
    std::lock_guard lock(mutex_);
    double best = -1;
    for (auto& [id, timer] : timers_)
        if (best < 0 || timer.due < best) best = timer.due;
    return best;
}

void RunLoop::reset() {
    std::deque<Task> posted;
    std::map<TimerId, Timer> timers;
    std::lock_guard lock(mutex_);
    posted.swap(posted_);
    timers.swap(timers_);
    virtualNow_ = 0;
    realStart_ = monotonicSeconds();
    quit_ = false;
}

}  // namespace kit
