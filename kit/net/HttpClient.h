#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>

#include "kit/net/HttpRequest.h"
#include "kit/net/HttpResult.h"

namespace kit {

// Runs HTTP requests, several at once, on the main run loop's curl multi (HttpMulti). Every
// completion runs exactly once, on the main run loop, never inside the call that sent or
// cancelled the request. Once the client is destroyed, or cancelAll() ran, no completion of the
// requests sent before runs any more.
class HttpClient {
public:
    using Completion = std::function<void(const HttpResult&)>;
    // Answers a request in place of the network.
    using Responder = std::function<HttpResult(const HttpRequest& request)>;

    static constexpr double kDefaultTimeout = 20.0;
    static constexpr std::size_t kDefaultMaxBodySize = std::size_t(32) << 20;

    // The app's client, kept for the whole run.
    static HttpClient& shared();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // `progress`, when given, is told on the main run loop each time more of the body has come,
    // always before the completion and never after a cancel.
    RequestId send(const HttpRequest& request, Completion completion, HttpProgress progress = {});
    // The completion runs with a Cancelled failure, unless it has run already.
    void cancel(RequestId id);
    // Stops every request still owed a completion; none of those completions runs any more, not
    // even with a Cancelled failure (whoever sent them is going away). The client stays usable.
    void cancelAll();
    // Requests neither finished nor cancelled whose completion has not run yet.
    int activity() const;

    // Applies to requests sent afterwards that set no time-out of their own.
    void setTimeout(double seconds) { timeout_ = seconds; }
    double timeout() const { return timeout_; }
    // A body that grows past this many bytes ends the request as TooLarge.
    void setMaxBodySize(std::size_t bytes) { maxBodySize_ = bytes; }
    std::size_t maxBodySize() const { return maxBodySize_; }

    // From now on nothing goes out: every request sent gets what `responder` answers, delivered as
    // a network answer is (on the main loop, never inside send(), cancellable until then). For a
    // program that drives pages many times a second without a peer, where a loopback round trip
    // would cost more than the page; an empty responder sends requests out again. Set it on the
    // main loop's thread, between requests. Its answer comes as it gave it: the body in the result,
    // no body file written and no progress told.
    void setResponder(Responder responder) { responder_ = std::move(responder); }

private:
    class Completions;

    void post(HttpResult result);
    static void post(const std::shared_ptr<Completions>& completions, HttpResult result);

    std::shared_ptr<Completions> completions_;
    Responder responder_;
    std::atomic<double> timeout_ = kDefaultTimeout;
    std::atomic<std::size_t> maxBodySize_ = kDefaultMaxBodySize;
};

}  // namespace kit
