#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

#include <curl/curl.h>

#include "kit/net/HttpRequest.h"
#include "kit/net/HttpResult.h"

namespace kit {

// One exchange on a curl easy handle: set up from a request, it collects the answer (or writes it
// into the request's body file) while a multi handle runs it and turns curl's outcome into a result.
// The handle is lent (fresh or reset) and stays its lender's: the transfer never frees it.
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

    // Told on the thread that runs the transfer, each time more of the body has come.
    void reportProgress(HttpProgress progress);

    // Set when the request could not be set up (say, an unreadable file part); it is not run then.
    std::optional<HttpResult> setupFailure() const;
    // The result once curl has finished with `code`. Hands the body over.
    HttpResult finish(CURLcode code);

private:
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self);
    static int onProgress(void* self, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t);

    void setMethodAndBody(const HttpRequest& request);
    void setHeaders(const HttpHeaders& headers);
    std::string encodeForm(const HttpRequest::Fields& fields) const;
    bool addPart(const HttpRequest::Part& part);
    void openBodyFile(const std::string& path);
    // Closes the body file, if any; false when what was written could not be kept.
    bool closeBodyFile();
    void noteWriteError();
    HttpResult failure(HttpFailure kind, std::string text) const;
    HttpFailure failureOf(CURLcode code) const;

    RequestId id_;
    CURL* easy_;
    curl_slist* headerList_ = nullptr;
    curl_mime* mime_ = nullptr;
    std::string formBody_;
    std::string setupError_;
    std::size_t maxBodySize_;
    std::size_t bodySize_ = 0;
    bool tooLarge_ = false;
    HttpHeaders answerHeaders_;
    std::string answerBody_;
    std::string bodyFilePath_;
    std::FILE* bodyFile_ = nullptr;  // open from the start until finish()
    std::string writeError_;
    HttpProgress progress_;
    curl_off_t reported_ = 0;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace kit
