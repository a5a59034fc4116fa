#pragma once

// The bare form POST the client's round trips are measured against: curl's easy interface on the
// calling thread, one handle kept (and its connection kept alive) for all the exchanges.
#include <string>
#include <utility>
#include <vector>

#include <curl/curl.h>

namespace qbbench {

class EasyPost {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // Offers every encoding curl decodes, as the client does; a header of `headers` ("Name: value")
    // may replace the offer, as it does in the client.
    EasyPost(const std::string& url, const Fields& fields, const std::vector<std::string>& headers = {})
        : easy_(curl_easy_init()) {
        for (auto& header : headers) headers_ = curl_slist_append(headers_, header.c_str());
        form_ = encoded(fields);
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, form_.c_str());
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
        curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &body_);
    }
    ~EasyPost() {
        curl_slist_free_all(headers_);
        curl_easy_cleanup(easy_);
    }
    EasyPost(const EasyPost&) = delete;
    EasyPost& operator=(const EasyPost&) = delete;

    // One exchange; answers whether it got an answer, whose body is then body().
    [[nodiscard]] bool perform() {
        body_.clear();
        return curl_easy_perform(easy_) == CURLE_OK;
    }
    const std::string& body() const { return body_; }

private:
    static std::size_t collect(char* data, std::size_t size, std::size_t count, void* body) {
        static_cast<std::string*>(body)->append(data, size * count);
        return size * count;
    }
    std::string escaped(const std::string& text) const {
        char* escaped = curl_easy_escape(easy_, text.data(), int(text.size()));
        std::string result(escaped);
        curl_free(escaped);
        return result;
    }
    std::string encoded(const Fields& fields) const {
        std::string form;
        for (auto& [name, value] : fields) {
            if (!form.empty()) form += '&';
            form.append(escaped(name)).append("=").append(escaped(value));
        }
        return form;
    }

    CURL* easy_;
    curl_slist* headers_ = nullptr;
    std::string form_;
    std::string body_;
};

}  // namespace qbbench
