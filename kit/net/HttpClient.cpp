#include "kit/net/HttpClient.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "kit/base/RunLoop.h"
#include "kit/net/HttpMulti.h"
#include "kit/net/HttpTransfer.h"

namespace kit {

// The completions still owed, shared with the deliveries posted to the main loop so that a
// delivery that runs after the client is gone finds nothing to call.
class HttpClient::Completions {
public:
    void add(RequestId id, Completion completion, HttpProgress progress) {
        std::lock_guard lock(mutex_);
        entries_[id] = Entry{std::move(completion), std::move(progress)};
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

    // Told only while the request is owed its completion.
    void deliverProgress(RequestId id, std::int64_t received, std::int64_t expected) {
        HttpProgress progress;
        {
            std::lock_guard lock(mutex_);
            auto it = entries_.find(id);
            if (it == entries_.end() || it->second.cancelled) return;
            progress = it->second.progress;
        }
        progress(received, expected);
    }

    int count() const {
        std::lock_guard lock(mutex_);
        return int(std::ranges::count_if(entries_, [](auto& entry) { return !entry.second.cancelled; }));
    }

    // Forgets every completion; answers the requests that were still owed one.
    std::vector<RequestId> clear() {
        std::map<RequestId, Entry> dropped;  // destroyed outside the lock: captures may call back
        std::vector<RequestId> ids;
        std::lock_guard lock(mutex_);
        dropped.swap(entries_);
        ids.reserve(dropped.size());
        for (auto& [id, entry] : dropped) ids.push_back(id);
        return ids;
    }

private:
    struct Entry {
        Completion completion;
        HttpProgress progress;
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
    // Made first, the multi (and the main loop) outlive a client that lives in a static.
    HttpMulti::main();
}

HttpClient::~HttpClient() {
    cancelAll();
}

RequestId HttpClient::send(const HttpRequest& request, Completion completion, HttpProgress progress) {
    // Process-wide: the clients share one multi, which knows transfers by their id.
    static std::atomic<RequestId> nextId = 1;
    RequestId id = nextId++;
    bool toldProgress = bool(progress);
    completions_->add(id, std::move(completion), std::move(progress));
    if (responder_) {
        auto answer = responder_(request);
        answer.request = id;
        post(std::move(answer));
        return id;
    }
    auto& multi = HttpMulti::main();
    auto timeout = request.timeout.value_or(timeout_);
    auto transfer = std::make_unique<HttpTransfer>(multi.takeHandle(), id, request,
                                                   HttpTransfer::Limits{timeout, maxBodySize_});
    if (auto failure = transfer->setupFailure()) {
        multi.discard(std::move(transfer));
        post(std::move(*failure));
        return id;
    }
    HttpMulti::Finished finished = [completions = completions_](const HttpResult& result) {
        completions->deliver(result);
    };
    if (toldProgress) {
        // Progress is posted from whichever thread runs the transfer; the result is posted behind it.
        transfer->reportProgress(
            [completions = completions_, id](std::int64_t received, std::int64_t expected) {
                RunLoop::main().post([completions, id, received, expected] {
                    completions->deliverProgress(id, received, expected);
                });
            });
        finished = [completions = completions_](const HttpResult& result) { post(completions, result); };
    }
    multi.start(std::move(transfer), std::move(finished));
    return id;
}

void HttpClient::cancel(RequestId id) {
    if (!completions_->markCancelled(id)) return;
    HttpMulti::main().cancel(id);
    post(HttpResult::failed(id, HttpFailure::Cancelled, "cancelled"));
}

void HttpClient::cancelAll() {
    // Deliveries already posted, or posted by the stand-in thread from now on, find no completion.
    for (auto id : completions_->clear()) HttpMulti::main().cancel(id);
}

int HttpClient::activity() const {
    return completions_->count();
}

void HttpClient::post(HttpResult result) {
    post(completions_, std::move(result));
}

void HttpClient::post(const std::shared_ptr<Completions>& completions, HttpResult result) {
    RunLoop::main().post([completions, result = std::move(result)] { completions->deliver(result); });
}

}  // namespace kit
