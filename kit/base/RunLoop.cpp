#include "kit/base/RunLoop.h"

#include <chrono>
#include <limits>

#include "kit/base/RunLoopSource.h"

namespace kit {

namespace {
double monotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

RunLoop& RunLoop::main() {
    static RunLoop loop;
    // The process ends with the loop, often with timers still set whose closures own views that
    // cancel timers of their own as they go. Made after the loop, this ends before it and drops the
    // loop's work while the loop is still whole.
    static const struct WorkDropper {
        ~WorkDropper() { RunLoop::main().reset(); }
    } kWorkDropper;
    return loop;
}

RunLoop::RunLoop() : realStart_(monotonicSeconds()) {}

double RunLoop::realNow() const {
    return monotonicSeconds() - realStart_;
}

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
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(task));
    ++postedCount_;
    wakeLocked();
}

void RunLoop::wake() {
    std::lock_guard lock(mutex_);
    wakeLocked();
}

// Only a loop that is asleep needs waking; one that is running looks at its work before it sleeps.
void RunLoop::wakeLocked() {
    if (!waiting_) return;
    if (sleeper_)
        sleeper_->wake();
    else
        wake_.notify_all();
}

void RunLoop::addSource(RunLoopSource* source) {
    std::lock_guard lock(mutex_);
    sources_.push_back(source);
}

void RunLoop::removeSource(RunLoopSource* source) {
    std::lock_guard lock(mutex_);
    std::erase(sources_, source);
}

TimerId RunLoop::schedule(double delay, double interval, Task task) {
    TimerId id;
    {
        std::lock_guard lock(mutex_);
        id = nextId_++;
        double due = (virtual_ ? virtualNow_ : realNow()) + delay;
        timers_[id] = Timer{due, interval, std::move(task)};
        queue_.insert({due, id});
        wakeLocked();
    }
    return id;
}

TimerId RunLoop::after(double delay, Task task) {
    return schedule(std::max(0.0, delay), 0, std::move(task));
}

TimerId RunLoop::every(double interval, Task task) {
    // A zero interval would spin the loop; the shortest period is a millisecond.
    double period = std::max(interval, 0.001);
    return schedule(period, period, std::move(task));
}

void RunLoop::cancel(TimerId id) {
    Task dropped;  // destroyed outside the lock: its captures may cancel other timers
    std::lock_guard lock(mutex_);
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    queue_.erase({it->second.due, id});
    dropped = std::move(it->second.task);
    timers_.erase(it);
}

bool RunLoop::isScheduled(TimerId id) const {
    std::lock_guard lock(mutex_);
    return timers_.contains(id);
}

RunLoop::Task RunLoop::takeDueTimer(double limit, bool moveVirtualClock) {
    std::lock_guard lock(mutex_);
    if (queue_.empty() || queue_.begin()->first > limit) return nullptr;
    auto [due, id] = *queue_.begin();
    queue_.erase(queue_.begin());
    auto it = timers_.find(id);
    if (moveVirtualClock && virtual_ && due > virtualNow_) virtualNow_ = due;
    if (it->second.interval <= 0) {
        Task task = std::move(it->second.task);
        timers_.erase(it);
        return task;
    }
    // A repeating timer that fell behind skips the ticks it missed rather than running them all.
    double next = due + it->second.interval;
    if (next <= limit && !moveVirtualClock) next = limit + it->second.interval;
    it->second.due = next;
    queue_.insert({next, id});
    return it->second.task;
}

// Runs the earliest timer due at or before `limit`, moving virtual time to its due time.
bool RunLoop::runOneDueTimer(double limit) {
    Task task = takeDueTimer(limit, true);
    if (!task) return false;
    task();
    return true;
}

RunLoop::Task RunLoop::takePosted(std::uint64_t turnEnd) {
    std::lock_guard lock(mutex_);
    if (posted_.empty() || takenCount_ >= turnEnd) return nullptr;
    Task task = std::move(posted_.front());
    posted_.pop_front();
    ++takenCount_;
    return task;
}

int RunLoop::runPending() {
    std::uint64_t turnEnd;
    std::vector<RunLoopSource*> sources;
    {
        std::lock_guard lock(mutex_);
        turnEnd = postedCount_;
        sources = sources_;
    }
    int ran = 0;
    // One at a time off the shared queue: a task that runs the loop itself must find the tasks
    // queued behind it.
    while (Task task = takePosted(turnEnd)) {
        task();
        ++ran;
    }
    // Timers due now. A repeating timer goes back with a due time past `limit`, so it runs at most
    // once per turn.
    double limit = now();
    while (Task task = takeDueTimer(limit, false)) {
        task();
        ++ran;
    }
    for (RunLoopSource* source : sources) ran += source->perform();
    return ran;
}

void RunLoop::advance(double seconds) {
    if (!isVirtualClock()) {
        double end = realNow() + seconds;
        (void)runUntil([&] { return realNow() >= end; }, seconds + 1);  // ends on time either way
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
    if (!virtual_ && !queue_.empty()) wait = std::min(wait, queue_.begin()->first - realNow());
    if (sources_.size() > 1) wait = std::min(wait, kSharedSleep);
    if (wait <= 0) return;
    waiting_ = true;
    sleeper_ = sources_.empty() ? nullptr : sources_.back();
    if (RunLoopSource* source = sleeper_) {
        // A post from now on wakes the source, so nothing slips in between the check and the sleep.
        lock.unlock();
        source->wait(wait);
        lock.lock();
    } else {
        wake_.wait_for(lock, std::chrono::duration<double>(wait), [&] { return !posted_.empty() || quit_; });
    }
    waiting_ = false;
    sleeper_ = nullptr;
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
    std::lock_guard lock(mutex_);
    quit_ = true;
    wakeLocked();
}

bool RunLoop::isIdle() const {
    std::lock_guard lock(mutex_);
    return posted_.empty() && timers_.empty();
}

double RunLoop::nextDueTime() const {
    std::lock_guard lock(mutex_);
    double best = -1;
    if (!queue_.empty()) best = queue_.begin()->first;
    return best;
}

// Tasks and timers are destroyed outside the lock, round after round while destroying them leaves
// new ones behind: their closures may own objects that cancel or set timers as they go.
void RunLoop::reset() {
    for (;;) {
        std::deque<Task> posted;
        std::map<TimerId, Timer> timers;
        std::lock_guard lock(mutex_);  // released before the work above is destroyed
        virtualNow_ = 0;
        realStart_ = monotonicSeconds();
        quit_ = false;
        if (posted_.empty() && timers_.empty()) return;
        posted.swap(posted_);
        takenCount_ = postedCount_;
        timers.swap(timers_);
        queue_.clear();
    }
}

}  // namespace kit
