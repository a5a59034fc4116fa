#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <curl/curl.h>

#include "kit/base/RunLoopSource.h"
#include "kit/net/HttpResult.h"
#include "kit/net/HttpTransfer.h"

namespace kit {

// The process's curl multi handle, served by the main run loop: the loop sleeps in it while
// nothing else is due, each turn moves the transfers on and reports the finished ones. No thread
// hand-off on the way out or back. A transfer is reported from a turn of the loop, never inside
// start(). Transfers share its connections, at most kMaxConnectionsPerHost to a host; finished
// easy handles are reused.
//
// While the main thread is away from the loop (a long task, or a thread that blocks), a stand-in
// thread keeps the transfers moving so peers are not left waiting; what it finishes is posted to
// the loop.
class HttpMulti final : public RunLoopSource {
public:
    using Finished = std::function<void(const HttpResult&)>;

    static constexpr long kMaxConnectionsPerHost = 6;

    static HttpMulti& main();

    ~HttpMulti() override;
    HttpMulti(const HttpMulti&) = delete;
    HttpMulti& operator=(const HttpMulti&) = delete;

    // A handle with default options for a new transfer. Safe from any thread, like those below.
    CURL* takeHandle();
    // Runs the transfer from the loop's next turn on; `finished` runs on the loop once it ends.
    void start(std::unique_ptr<HttpTransfer> transfer, Finished finished);
    // Takes back the handle of a transfer that was never started.
    void discard(std::unique_ptr<HttpTransfer> transfer);
    // Drops the transfer without a report; unknown or finished ids are ignored.
    void cancel(RequestId id);

    int perform() override;
    void wait(double seconds) override;
    void wake() override;

private:
    struct Running {
        std::unique_ptr<HttpTransfer> transfer;
        Finished finished;
    };
    using Reports = std::vector<std::pair<Finished, HttpResult>>;

    HttpMulti();
    // The caller holds driving_.
    Reports performLocked();
    void takeCommands();
    void drop(RequestId id);
    bool hasCommands();
    void markServed();
    void standIn();

    CURLM* multi_;
    std::mutex mutex_;  // guards the commands and the spare handles
    std::vector<std::pair<RequestId, Running>> started_;
    std::vector<RequestId> cancelled_;
    std::vector<CURL*> spare_;
    std::atomic<int> active_ = 0;  // started and not yet finished or dropped

    std::mutex driving_;  // held by whoever drives multi_ and running_
    std::map<RequestId, Running> running_;
    std::atomic<double> lastServed_ = 0;  // when the loop last drove the multi

    std::mutex standInMutex_;
    std::condition_variable standInWake_;
    bool stopping_ = false;
    std::thread standIn_;
};

}  // namespace kit
