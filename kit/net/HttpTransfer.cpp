/*
 * Sets up a curl easy handle from an HttpRequest, collects the answer through curl's callbacks
 * while a multi handle runs it, and turns curl's outcome into an HttpResult. The constructor
 * stores this in CURLOPT_PRIVATE so that fromHandle can find the transfer from a finished handle.
 * It also points curl at buffers the object owns (form body, header list, mime, error buffer), so
 * the object must outlive curl's use of the handle. Setup problems are kept in setupError_ for
 * setupFailure() rather than thrown. During the run, onHeader and onBody fill answerHeaders_ and
 * answerBody_ or the body file under the maxBodySize_ cap. finish() closes the file and picks the
 * failure kind, letting a too-large body or a write error win over curl's own code.
 */
#include "kit/net/HttpTransfer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <utility>

namespace kit {

namespace {

// Strips spaces, tabs, CR and LF at both ends; header lines arrive with their CRLF still attached.
std::string_view trimmed(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// curl drops a custom header written "Name:"; "Name;" is its way of sending one with no value.
std::string headerLine(const std::string& name, const std::string& value) {
    // Example: ("X-Empty", "") gives "X-Empty;", and ("A", "b") gives "A: b".
    return value.empty() ? name + ";" : name + ": " + value;
}

}  // namespace

HttpTransfer::HttpTransfer(CURL* easy, RequestId id, const HttpRequest& request, Limits limits)
    : id_(id), easy_(easy), maxBodySize_(limits.maxBodySize) {
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy_, CURLOPT_URL, request.url.c_str());
    // Only http and https are allowed, both for the first URL and for every redirect target.
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 10L);
    // Keeps curl from using signals for its time-outs, which matters when handles run off the main
    // thread.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
    // Every encoding curl can decode; a caller's own Accept-Encoding header replaces the offer.
    curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
    // Rounds to milliseconds with a 1 ms floor, because curl reads 0 as no time-out: 0.0004 s
    // gives lround(0.4) = 0, which is raised to 1.
    auto timeoutMs = std::max(1L, std::lround(limits.timeout * 1000));
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Lets curl refuse an answer whose announced length is over the cap; onBody counts the bytes
    // that do arrive.
    curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBodySize));
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    setHeaders(request.headers);
    setMethodAndBody(request);
    // No file is opened for a request whose setup already failed, so nothing is created on disk
    // for it.
    if (!request.bodyFile.empty() && setupError_.empty()) openBodyFile(request.bodyFile);
}

HttpTransfer::~HttpTransfer() {
    // Still open: the transfer was dropped before its end, and what it wrote is a part.
    if (bodyFile_) {
        std::fclose(bodyFile_);
        std::remove(bodyFilePath_.c_str());
    }
    curl_mime_free(mime_);
    curl_slist_free_all(headerList_);
}

HttpTransfer* HttpTransfer::fromHandle(CURL* easy) {
    char* self = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &self);
    // CURLINFO_PRIVATE yields the pointer the constructor stored, which curl hands back as char*.
    return reinterpret_cast<HttpTransfer*>(self);
}

void HttpTransfer::setHeaders(const HttpHeaders& headers) {
    // Each field becomes its own line in the order it was added, so repeated names are all sent. A
    // caller's own Expect field suppresses the "Expect:" line added below; that line, having no
    // value, makes curl send no Expect header at all.
    for (auto& [name, value] : headers.fields())
        headerList_ = curl_slist_append(headerList_, headerLine(name, value).c_str());
    // Waiting for "100 Continue" costs a round trip (or a second with peers that never send it).
    if (!headers.contains("Expect")) headerList_ = curl_slist_append(headerList_, "Expect:");
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);
}

void HttpTransfer::setMethodAndBody(const HttpRequest& request) {
    if (request.method == HttpRequest::Method::Get) {
        // The error is recorded, yet the handle is still set to GET; setupFailure() is what
        // reports it.
        if (request.body != HttpRequest::Body::None) setupError_ = "a GET request carries no body";
        curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
        return;
    }
    if (request.resend == HttpRequest::Resend::Never) {
        // A new connection that is closed after use, so the request never rides a kept-alive
        // connection that curl would resend on.
        curl_easy_setopt(easy_, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(easy_, CURLOPT_FORBID_REUSE, 1L);
    }
    switch (request.body) {
        // Body::None shares the form path: an empty field list encodes to an empty string, so the
        // POST goes out with a zero-length body.
        case HttpRequest::Body::None:
        case HttpRequest::Body::Form:
            formBody_ = encodeForm(request.form);
            // The size is given explicitly, and formBody_ is a member, because curl keeps only the
            // pointer and reads it while the request is sent.
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(formBody_.size()));
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, formBody_.c_str());
            break;
        case HttpRequest::Body::Multipart:
            mime_ = curl_mime_init(easy_);
            for (auto& part : request.parts) {
                // Stops at the first part that fails; the parts added before it stay, and
                // setupError_ marks the request as failed.
                if (!addPart(part)) break;
            }
            curl_easy_setopt(easy_, CURLOPT_MIMEPOST, mime_);
            break;
    }
}

std::string HttpTransfer::encodeForm(const HttpRequest::Fields& fields) const {
    auto escape = [this](const std::string& text) {
        // curl_easy_escape percent-encodes every byte except letters, digits and -._~, so ("a b",
        // "1&2") gives "a%20b=1%262".
        char* escaped = curl_easy_escape(easy_, text.data(), int(text.size()));
        std::string result(escaped);
        curl_free(escaped);
        return result;
    };
    std::string body;
    for (auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += escape(name) + '=' + escape(value);
    }
    return body;
}

bool HttpTransfer::addPart(const HttpRequest::Part& part) {
    using Kind = HttpRequest::Part::Kind;
    curl_mimepart* field = curl_mime_addpart(mime_);
    curl_mime_name(field, part.name.c_str());
    if (part.kind == Kind::FileAtPath) {
        // A path that curl_mime_filedata rejects fails the setup and ends the part list.
        if (curl_mime_filedata(field, part.filePath.c_str()) != CURLE_OK) {
            setupError_ = "cannot read file " + part.filePath + " for part " + part.name;
            return false;
        }
    } else {
        // curl copies these bytes into the part.
        curl_mime_data(field, part.data.data(), part.data.size());
    }
    if (!part.fileName.empty()) curl_mime_filename(field, part.fileName.c_str());
    if (!part.mimeType.empty()) curl_mime_type(field, part.mimeType.c_str());
    return true;
}

void HttpTransfer::openBodyFile(const std::string& path) {
    bodyFilePath_ = path;
    // "wb" creates the file, or empties one that already exists.
    bodyFile_ = std::fopen(path.c_str(), "wb");
    if (bodyFile_) return;
    noteWriteError();
    // Failing to open counts as a setup failure, with the same kind of text a later write error
    // would give.
    setupError_ = writeError_;
}

void HttpTransfer::noteWriteError() {
    // Only the first error is kept; errno is read at the moment of the failure that called this.
    if (writeError_.empty())
        writeError_ = "cannot write file " + bodyFilePath_ + ": " + std::generic_category().message(errno);
}

bool HttpTransfer::closeBodyFile() {
    if (!bodyFile_) return writeError_.empty();
    // exchange nulls bodyFile_ before closing, so the destructor no longer removes the file once
    // finish() has run, whatever the outcome.
    if (std::fclose(std::exchange(bodyFile_, nullptr)) != 0) noteWriteError();
    return writeError_.empty();
}

void HttpTransfer::reportProgress(HttpProgress progress) {
    progress_ = std::move(progress);
    curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
    // NOPROGRESS 0 is what makes curl call onProgress at all.
    curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
}

// Taking less than it was given stops the transfer: curl ends it with a write error.
std::size_t HttpTransfer::onBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    std::size_t length = size * count;
    // Example: with a cap of 1000 and 900 bytes received, a 200-byte chunk makes 1100 > 1000, so
    // none of it is kept and returning 0 ends the transfer.
    if (transfer.bodySize_ + length > transfer.maxBodySize_) {
        transfer.tooLarge_ = true;
        return 0;
    }
    transfer.bodySize_ += length;
    if (!transfer.bodyFile_) {
        transfer.answerBody_.append(data, length);
        return length;
    }
    // A short write returns fewer bytes, which ends the transfer with a write error that finish()
    // reports with writeError_.
    std::size_t written = std::fwrite(data, 1, length, transfer.bodyFile_);
    if (written != length) transfer.noteWriteError();
    return written;
}

// curl calls it often, also while nothing arrives: only more bytes are told.
int HttpTransfer::onProgress(void* self, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    // reported_ starts at 0, so calls made before the first byte arrives stay silent.
    if (received != transfer.reported_) {
        transfer.reported_ = received;
        transfer.progress_(std::int64_t(received), std::int64_t(expected));
    }
    return 0;
}

std::size_t HttpTransfer::onHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    std::string_view line(data, size * count);
    // Each answer of a redirect chain (and an interim "100 Continue") starts with a status line.
    if (line.starts_with("HTTP/")) {
        transfer.answerHeaders_.clear();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        transfer.answerHeaders_.add(std::string(trimmed(line.substr(0, colon))),
                                    std::string(trimmed(line.substr(colon + 1))));
    }
    // Returning the full length tells curl that every header byte was taken.
    return size * count;
}

std::optional<HttpResult> HttpTransfer::setupFailure() const {
    if (setupError_.empty()) return std::nullopt;
    return failure(HttpFailure::Other, setupError_);
}

HttpResult HttpTransfer::failure(HttpFailure kind, std::string text) const {
    return HttpResult::failed(id_, kind, std::move(text));
}

HttpFailure HttpTransfer::failureOf(CURLcode code) const {
    // Checked first, because onBody's refusal reaches curl as a write error, which would otherwise
    // map to Other.
    if (tooLarge_) return HttpFailure::TooLarge;
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return HttpFailure::TimedOut;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpFailure::TooLarge;
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return HttpFailure::Connection;
        default:
            return HttpFailure::Other;
    }
}

HttpResult HttpTransfer::finish(CURLcode code) {
    // The file is closed before anything else, so its errors count on every path below.
    bool kept = closeBodyFile();
    if (code != CURLE_OK) {
        auto kind = failureOf(code);
        if (kind == HttpFailure::TooLarge)
            return failure(kind, "answer larger than " + std::to_string(maxBodySize_) + " bytes");
        // A write error outranks curl's code, since the short write is what made curl stop.
        if (!kept) return failure(HttpFailure::Other, writeError_);
        // curl's own message when it filled the error buffer, else the generic text for the code.
        return failure(kind, errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(code));
    }
    if (!kept) return failure(HttpFailure::Other, writeError_);
    long status = 0;
    // After redirects this is the status of the last answer, which matches the headers onHeader
    // kept after the last status line.
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    HttpResult result;
    result.request = id_;
    result.status = int(status);
    result.headers = std::move(answerHeaders_);
    result.body = std::move(answerBody_);
    return result;
}

}  // namespace kit
