#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "kit/net/HttpHeaders.h"

namespace kit {

using RequestId = std::uint64_t;

// Bytes of a body received so far, and the length the answer announced (0 while unknown).
using HttpProgress = std::function<void(std::int64_t received, std::int64_t expected)>;

// Why an exchange gave no answer.
enum class HttpFailure {
    None,
    TimedOut,
    Connection,  // could not connect, or the peer dropped the connection
    TooLarge,    // the body passed the client's cap
    Cancelled,
    Other,  // a malformed address, an answer that is not HTTP, an unreadable file part...
};

// The outcome of one request: an answer with any status, or a failure. The status is reported as
// it came; deciding which statuses count as success is the caller's business.
struct HttpResult {
    RequestId request = 0;
    HttpFailure failure = HttpFailure::None;
    std::string failureText;
    int status = 0;
    HttpHeaders headers;
    std::string body;  // raw bytes, after content decoding (gzip)

    static HttpResult failed(RequestId request, HttpFailure failure, std::string text) {
        HttpResult result;
        result.request = request;
        result.failure = failure;
        result.failureText = std::move(text);
        return result;
    }

    bool isAnswer() const { return failure == HttpFailure::None; }
};

}  // namespace kit
