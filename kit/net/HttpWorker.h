#pragma once

#include "kit/net/HttpResult.h"
#include "kit/net/HttpTransfer.h"

#include <curl/curl.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kit {

// One thread running a curl multi handle: it takes transfers from any thread, runs them side by
// side and reports each finished one through `Finished`, on the worker thread.
class HttpWorker {
public:
    using Finished = std::function<void(HttpResult)>;

    explicit HttpWorker(Finished finished);
    // Stops the thread; transfers still running are dropped without a report.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void start(std::unique_ptr<HttpTransfer> transfer);
    // Drops the transfer without a report; unknown or finished ids are ignored.
    void cancel(RequestId id);

private:
    void run();
    // Adopts started and cancelled transfers; answers false once stopping.
    bool takeCommands();
    void reportFinished();
    void drop(RequestId id);

    Finished finished_;
    CURLM* multi_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<HttpTransfer>> started_;
    std::vector<RequestId> cancelled_;
    bool stopping_ = false;
    std::map<RequestId, std::unique_ptr<HttpTransfer>> running_;  // worker thread only
    std::thread thread_;
};

}  // namespace kit
