#include "kit/net/HttpClient.h"

#include "kit/base/RunLoop.h"
#include "kit/net/HttpTransfer.h"
#include "kit/net/HttpWorker.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace kit {

// The completions still owed, shared with the deliveries posted to the main loop so that a
// delivery that runs after the client is gone finds nothing to call.
class HttpClient::Completions {
public:
    void add(RequestId id, Completion completion) {
        std::lock_guard lock(mutex_);
        entries_[id] = Entry{std::move(completion)};
    }

    // Answers whether the request was still owed a completion.
    bool markCancelled(RequestId id) {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(id);
        if (it == entries_.end() || it->second.cancelled) return false;
        it->second.cancelled = true;
        return true;
    }

    // Once cancelled, a request takes only its Cancelled result; the answer that may still be
    // on its way is dropped.
    void deliver(const HttpResult& result) {
        Completion completion;
        {
            std::lock_guard lock(mutex_);
            auto it = entries_.find(result.request);
            if (it == entries_.end()) return;
            if (it->second.cancelled && result.failure != HttpFailure::Cancelled) return;
            completion = std::move(it->second.completion);
            entries_.erase(it);
        }
        completion(result);
    }

    int count() const {
        std::lock_guard lock(mutex_);
        return int(std::ranges::count_if(entries_, [](auto& entry) { return !entry.second.cancelled; }));
    }

    void clear() {
        std::map<RequestId, Entry> dropped;  // destroyed outside the lock: captures may call back
        std::lock_guard lock(mutex_);
        dropped.swap(entries_);
    }

private:
    struct Entry {
        Completion completion;
        bool cancelled = false;
    };
    mutable std::mutex mutex_;
    std::map<RequestId, Entry> entries_;
};

HttpClient& HttpClient::shared() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() : completions_(std::make_shared<Completions>()) {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // Made first, the main loop outlives a client that lives in a static.
    RunLoop::main();
    worker_ = std::make_unique<HttpWorker>([this](HttpResult result) { post(std::move(result)); });
}

HttpClient::~HttpClient() {
    worker_.reset();
    completions_->clear();
}

RequestId HttpClient::send(const HttpRequest& request, Completion completion) {
    RequestId id = nextId_++;
    completions_->add(id, std::move(completion));
    auto timeout = request.timeout.value_or(timeout_);
    auto transfer = std::make_unique<HttpTransfer>(id, request, HttpTransfer::Limits{timeout, maxBodySize_});
    if (auto failure = transfer->setupFailure())
        post(std::move(*failure));
    else
        worker_->start(std::move(transfer));
    return id;
}

void HttpClient::cancel(RequestId id) {
    if (!completions_->markCancelled(id)) return;
    worker_->cancel(id);
    post(HttpResult::failed(id, HttpFailure::Cancelled, "cancelled"));
}

int HttpClient::activity() const {
    return completions_->count();
}

void HttpClient::post(HttpResult result) {
    RunLoop::main().post(
        [completions = completions_, result = std::move(result)] { completions->deliver(result); });
}

}  // namespace kit
