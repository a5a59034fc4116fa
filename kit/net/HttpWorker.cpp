/*
 * Drives a curl multi handle on a thread of its own. start() and cancel() queue commands under
 * mutex_ and wake the poll; the thread then adopts them, runs curl, reports finished transfers
 * through finished_ and polls again, until stopping_ is set. running_ is touched only by the
 * worker thread while it runs, and by the destructor after join().
 */
#include "kit/net/HttpWorker.h"

namespace kit {

namespace {
// Upper bound of one wait; curl shortens it for its own time-outs and a wake-up ends it at once.
constexpr int maxWaitMs = 1000;
}  // namespace

HttpWorker::HttpWorker(Finished finished)
    : finished_(std::move(finished)), multi_(curl_multi_init()), thread_([this] { run(); }) {}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Wakes the poll so the thread sees stopping_ at once, rather than after up to a second.
    curl_multi_wakeup(multi_);
    thread_.join();
    for (auto& [id, transfer] : running_) curl_multi_remove_handle(multi_, transfer->handle());
    running_.clear();
    curl_multi_cleanup(multi_);
}

void HttpWorker::start(std::unique_ptr<HttpTransfer> transfer) {
    {
        std::lock_guard lock(mutex_);
        started_.push_back(std::move(transfer));
    }
    curl_multi_wakeup(multi_);
}

void HttpWorker::cancel(RequestId id) {
    {
        std::lock_guard lock(mutex_);
        cancelled_.push_back(id);
    }
    curl_multi_wakeup(multi_);
}

void HttpWorker::run() {
    // Each turn takes commands first, so new handles join this perform; then it reports finished
    // transfers and sleeps until activity, a time-out or a wake-up.
    while (takeCommands()) {
        int stillRunning = 0;
        curl_multi_perform(multi_, &stillRunning);
        reportFinished();
        curl_multi_poll(multi_, nullptr, 0, maxWaitMs, nullptr);
    }
}

bool HttpWorker::takeCommands() {
    std::vector<std::unique_ptr<HttpTransfer>> started;
    std::vector<RequestId> cancelled;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return false;
        started.swap(started_);
        cancelled.swap(cancelled_);
    }
    for (auto& transfer : started) {
        curl_multi_add_handle(multi_, transfer->handle());
        running_[transfer->id()] = std::move(transfer);
    }
    // Cancels come after starts, so a transfer that is started and cancelled in the same turn is
    // dropped before it runs.
    for (auto id : cancelled) drop(id);
    return true;
}

void HttpWorker::reportFinished() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto* transfer = HttpTransfer::fromHandle(message->easy_handle);
        // `message` belongs to the handle: read everything before removing it.
        auto result = transfer->finish(message->data.result);
        // drop() destroys the transfer, so the result was taken before it and is handed to
        // finished_ after.
        drop(transfer->id());
        finished_(std::move(result));
    }
}

void HttpWorker::drop(RequestId id) {
    auto it = running_.find(id);
    if (it == running_.end()) return;
    curl_multi_remove_handle(multi_, it->second->handle());
    // Erasing the entry destroys the transfer, which removes any body file it left unfinished.
    running_.erase(it);
}

}  // namespace kit
