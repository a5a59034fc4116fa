#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <curl/curl.h>

#include "kit/net/HttpRequest.h"
#include "kit/net/HttpResult.h"

namespace kit {

// One exchange on a curl easy handle: set up from a request, it collects the answer while a multi
// handle runs it and turns curl's outcome into a result. The handle is lent (fresh or reset) and
// stays its lender's: the transfer never frees it.
class HttpTransfer {
public:
    struct Limits {
        double timeout;
        std::size_t maxBodySize;
    };

    HttpTransfer(CURL* easy, RequestId id, const HttpRequest& request, Limits limits);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    RequestId id() const { return id_; }
    CURL* handle() const { return easy_; }
    static HttpTransfer* fromHandle(CURL* easy);

    // Set when the request could not be set up (say, an unreadable file part); it is not run then.
    std::optional<HttpResult> setupFailure() const;
    // The result once curl has finished with `code`. Hands the body over.
    HttpResult finish(CURLcode code);

private:
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self);

    void setMethodAndBody(const HttpRequest& request);
    void setHeaders(const HttpHeaders& headers);
    std::string encodeForm(const HttpRequest::Fields& fields) const;
    bool addPart(const HttpRequest::Part& part);
    HttpResult failure(HttpFailure kind, std::string text) const;
    HttpFailure failureOf(CURLcode code) const;

    RequestId id_;
    CURL* easy_;
    curl_slist* headerList_ = nullptr;
    curl_mime* mime_ = nullptr;
    std::string formBody_;
    std::string setupError_;
    std::size_t maxBodySize_;
    bool tooLarge_ = false;
    HttpHeaders answerHeaders_;
    std::string answerBody_;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace kit
