/*
 * Runs every HTTP transfer of the process on one curl multi handle, driven by the main RunLoop,
 * with a background thread that drives it only when the loop has gone quiet. Any thread queues
 * starts and cancels into started_ and cancelled_ under mutex_ and wakes the loop. Whoever holds
 * driving_ moves the queued commands into running_ through takeCommands, runs curl_multi_perform
 * and collects one report per finished transfer. perform() runs those reports on the loop after
 * releasing driving_, and standIn() posts its reports to the loop, so finished callbacks run on
 * the loop in both cases. After each transfer its easy handle goes back to a capped pool.
 */
#include "kit/net/HttpMulti.h"

#include <chrono>
#include <cmath>

#include "kit/base/RunLoop.h"

namespace kit {

namespace {

// Finished handles kept for reuse; a burst beyond it frees the rest.
constexpr std::size_t kMaxSpareHandles = 16;
// The loop counts as away once it has not driven the multi for this long; the stand-in then
// looks this often while transfers run, and seldom when none do.
constexpr double kLoopAwaySeconds = 0.01;
constexpr auto kStandInBusyPeriod = std::chrono::milliseconds(2);
constexpr auto kStandInIdlePeriod = std::chrono::milliseconds(50);

// A steady clock, so lastServed_ comparisons do not jump when the wall clock is changed.
double monotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

HttpMulti& HttpMulti::main() {
    // Made after the main loop, so destroyed before it.
    RunLoop::main();
    static HttpMulti multi;
    return multi;
}

HttpMulti::HttpMulti() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsPerHost);
    // Starts lastServed_ at now rather than 0, so the standIn thread does not judge the loop away
    // before its first turn.
    markServed();
    standIn_ = std::thread([this] { standIn(); });
    RunLoop::main().addSource(this);
}

HttpMulti::~HttpMulti() {
    // The order matters: the loop stops calling in first, then the standIn thread is stopped and
    // joined, so nothing else holds driving_ while running_ and the handles are torn down.
    RunLoop::main().removeSource(this);
    {
        std::lock_guard lock(standInMutex_);
        stopping_ = true;
    }
    standInWake_.notify_all();
    standIn_.join();
    // Adopts transfers still queued by start(), so the loop below frees their handles too.
    takeCommands();
    for (auto& [id, running] : running_) {
        curl_multi_remove_handle(multi_, running.transfer->handle());
        curl_easy_cleanup(running.transfer->handle());
    }
    running_.clear();
    for (CURL* easy : spare_) curl_easy_cleanup(easy);
    curl_multi_cleanup(multi_);
}

CURL* HttpMulti::takeHandle() {
    {
        std::lock_guard lock(mutex_);
        if (!spare_.empty()) {
            CURL* easy = spare_.back();
            spare_.pop_back();
            return easy;
        }
    }
    // Created outside mutex_, so a fresh init does not hold up other threads.
    return curl_easy_init();
}

void HttpMulti::discard(std::unique_ptr<HttpTransfer> transfer) {
    CURL* easy = transfer->handle();
    // Reset first: the options point into the transfer's buffers.
    curl_easy_reset(easy);
    transfer.reset();
    std::lock_guard lock(mutex_);
    // With 16 handles already spare, a 17th returned handle is freed instead of kept.
    if (spare_.size() < kMaxSpareHandles)
        spare_.push_back(easy);
    else
        curl_easy_cleanup(easy);
}

void HttpMulti::start(std::unique_ptr<HttpTransfer> transfer, Finished finished) {
    {
        std::lock_guard lock(mutex_);
        RequestId id = transfer->id();
        started_.emplace_back(id, Running{std::move(transfer), std::move(finished)});
        // Counted when queued, not when adopted, so the standIn thread sees work that the loop has
        // not taken yet.
        ++active_;
    }
    RunLoop::main().wake();
}

void HttpMulti::cancel(RequestId id) {
    {
        std::lock_guard lock(mutex_);
        cancelled_.push_back(id);
    }
    RunLoop::main().wake();
}

bool HttpMulti::hasCommands() {
    std::lock_guard lock(mutex_);
    return !started_.empty() || !cancelled_.empty();
}

void HttpMulti::takeCommands() {
    std::vector<std::pair<RequestId, Running>> started;
    std::vector<RequestId> cancelled;
    {
        std::lock_guard lock(mutex_);
        started.swap(started_);
        cancelled.swap(cancelled_);
    }
    for (auto& [id, running] : started) {
        curl_multi_add_handle(multi_, running.transfer->handle());
        running_.emplace(id, std::move(running));
    }
    // Cancels are applied after starts, so a transfer that is started and cancelled between two
    // turns is added and then dropped at once, without a report.
    for (auto id : cancelled) drop(id);
}

void HttpMulti::drop(RequestId id) {
    auto it = running_.find(id);
    // A finished, already dropped or never started id ends here, so cancel() of such an id does
    // nothing.
    if (it == running_.end()) return;
    curl_multi_remove_handle(multi_, it->second.transfer->handle());
    discard(std::move(it->second.transfer));
    running_.erase(it);
    --active_;
}

HttpMulti::Reports HttpMulti::performLocked() {
    takeCommands();
    Reports reports;
    if (running_.empty()) return reports;
    int stillRunning = 0;
    curl_multi_perform(multi_, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto* transfer = HttpTransfer::fromHandle(message->easy_handle);
        // `message` belongs to the handle: read everything before removing it.
        auto result = transfer->finish(message->data.result);
        // drop() destroys the transfer, so the id and the callback are taken out before it runs.
        auto id = transfer->id();
        reports.emplace_back(std::move(running_.at(id).finished), std::move(result));
        drop(id);
    }
    return reports;
}

void HttpMulti::markServed() {
    lastServed_ = monotonicSeconds();
}

int HttpMulti::perform() {
    Reports reports;
    {
        std::lock_guard lock(driving_);
        reports = performLocked();
        markServed();
    }
    // Reported once curl is done with its list: a report may start or cancel transfers.
    for (auto& [finished, result] : reports) finished(result);
    return int(reports.size());
}

void HttpMulti::wait(double seconds) {
    std::lock_guard lock(driving_);
    // With commands queued, the poll is skipped so that the next perform() adopts them without
    // waiting.
    if (!hasCommands()) {
        // curl shortens the wait for its own time-outs; wake() ends it at once.
        int milliseconds = int(std::min(std::ceil(seconds * 1000), 1e9));
        curl_multi_poll(multi_, nullptr, 0, milliseconds, nullptr);
    }
    // Time spent here counts as served: the loop is present, and it holds driving_, so the standIn
    // thread could not drive anyway.
    markServed();
}

void HttpMulti::wake() {
    curl_multi_wakeup(multi_);
}

void HttpMulti::standIn() {
    std::unique_lock lock(standInMutex_);
    while (!stopping_) {
        standInWake_.wait_for(lock, active_ > 0 ? kStandInBusyPeriod : kStandInIdlePeriod);
        // Example: with transfers active and the loop last served 4 ms ago, 0.004 < 0.01, so the
        // thread sleeps again.
        if (stopping_ || active_ == 0 || monotonicSeconds() - lastServed_ < kLoopAwaySeconds) continue;
        // try_to_lock: if the loop is driving or waiting, it is present, so this turn is skipped
        // rather than queued behind it.
        std::unique_lock driving(driving_, std::try_to_lock);
        if (!driving) continue;
        auto reports = performLocked();
        // Released before posting, so the loop can drive again while the reports travel to it.
        driving.unlock();
        if (reports.empty()) continue;
        RunLoop::main().post([reports = std::move(reports)] {
            for (auto& [finished, result] : reports) finished(result);
        });
    }
}

}  // namespace kit
