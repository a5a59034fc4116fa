#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace kit {

class RunLoopSource;

using TimerId = std::uint64_t;

// The main thread's loop. Every callback of the kit (answers, timers, animations, stand-ins)
// runs here. Nothing scheduled runs inside the call that schedules it.
//
// Time is either real (monotonic, for the host) or virtual (tests advance it by hand).
class RunLoop {
public:
    using Task = std::function<void()>;

    // The longest sleep in one source while other sources are attached, in seconds.
    static constexpr double kSharedSleep = 0.005;

    static RunLoop& main();

    // Seconds since the loop was made (or last reset).
    double now() const;
    void useVirtualClock(bool on);
    bool isVirtualClock() const;

    // Whether the caller runs on the loop's own thread (the one that first asked for it).
    bool isCurrentThread() const { return std::this_thread::get_id() == thread_; }

    // Safe from any thread; runs on the next turn of the loop, in posting order.
    void post(Task task);
    // Safe from any thread: a loop asleep waiting for work looks again at once.
    void wake();
    // The loop serves every attached source on every turn and sleeps in the one attached last;
    // while several are attached that sleep is cut short (kSharedSleep) so the others are served
    // too. Attach and detach from the loop's own thread.
    void addSource(RunLoopSource* source);
    void removeSource(RunLoopSource* source);
    // Runs once after `delay` seconds of loop time. Safe from any thread.
    TimerId after(double delay, Task task);
    // Runs every `interval` seconds until cancelled.
    TimerId every(double interval, Task task);
    void cancel(TimerId id);
    bool isScheduled(TimerId id) const;

    // Runs what is ready now: the tasks posted before the call, timers that are due, then the
    // source's work. Tasks posted meanwhile wait for the next turn, which does not sleep. A nested
    // call (a task that runs the loop) takes over the tasks still queued. Answers how many ran.
    int runPending();
    // Virtual clock: moves time forward by `seconds`, running each timer at its own due time.
    // Real clock: runs the loop for that long.
    void advance(double seconds);
    // Runs the loop until `done` answers true or `realTimeout` real seconds pass. Virtual time
    // does not move. Answers whether `done` became true.
    [[nodiscard]] bool runUntil(const std::function<bool()>& done, double realTimeout = 5.0);
    // Runs until quit() (the host).
    void run();
    void quit();
    // True when nothing is posted and no timer is scheduled at all.
    bool isIdle() const;
    // Loop time at which the next timer is due, or a negative number when none is.
    double nextDueTime() const;
    // Drops every task and timer and sets time back to zero (tests start from a clean loop).
    void reset();

private:
    RunLoop();
    struct Timer {
        double due;
        double interval;  // 0: once
        Task task;
    };
    using QueueEntry = std::pair<double, TimerId>;  // due time, then scheduling order

    double realNow() const;
    TimerId schedule(double delay, double interval, Task task);
    // Takes the earliest timer due at or before `limit` off the queue (a repeating one goes back
    // with its next due time). Answers its task, or nothing.
    Task takeDueTimer(double limit, bool moveVirtualClock);
    // Takes the oldest posted task if it was posted before the turn that ends at `turnEnd`.
    Task takePosted(std::uint64_t turnEnd);
    void wakeLocked();
    bool runOneDueTimer(double limit);
    void waitForWork(double realSeconds);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> posted_;
    std::uint64_t postedCount_ = 0;  // tasks ever posted; the front of posted_ is number takenCount_
    std::uint64_t takenCount_ = 0;
    std::vector<RunLoopSource*> sources_;
    RunLoopSource* sleeper_ = nullptr;  // the source the loop sleeps in, while waiting_
    bool waiting_ = false;
    std::map<TimerId, Timer> timers_;
    std::set<QueueEntry> queue_;
    TimerId nextId_ = 1;
    bool virtual_ = false;
    double virtualNow_ = 0;
    double realStart_ = 0;
    bool quit_ = false;
    const std::thread::id thread_ = std::this_thread::get_id();
};

}  // namespace kit
