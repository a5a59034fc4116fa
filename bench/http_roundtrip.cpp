// A form POST round trip on loopback: through kit::HttpClient (the main loop's curl multi,
// completion run by the loop) next to the same request made with curl's easy interface on the
// calling thread. Both offer the same encodings and get the same plain answer: the server does not
// compress it. The ratio counter is the client's time per round trip over the easy interface's.

#include "kit/base/RunLoop.h"
#include "kit/net/HttpClient.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

const kit::HttpRequest::Fields kFormFields = {
    {"shop_id", "12"}, {"goods_id", "7"}, {"remark", "少放辣 & 多加醋"}, {"sign", std::string(32, 'f')}};

const std::string kExpectedAnswer = R"({"code":0,"data":{"num":4}})";

class BenchServer {
public:
    BenchServer() {
        // Without it the answer's head and body wait out the peer's delayed acknowledgement.
        http_.set_tcp_nodelay(true);
        // The demo server's content type: with a charset the library never compresses the answer,
        // whatever encodings the client offers.
        http_.Post("/rest_2/cart/add", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(R"({"code":0,"data":{"num":)" + std::to_string(request.params.size()) + "}}",
                                 "application/json; charset=utf-8");
        });
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        while (!http_.is_running()) std::this_thread::yield();
    }
    ~BenchServer() {
        http_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/rest_2/cart/add"; }

private:
    httplib::Server http_;
    int port_ = 0;
    std::thread thread_;
};

BenchServer& server() {
    static BenchServer instance;
    return instance;
}

double easySecondsPerRoundTrip = 0;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string encodedForm(CURL* easy) {
    std::string body;
    for (auto& [name, value] : kFormFields) {
        char* escapedName = curl_easy_escape(easy, name.data(), int(name.size()));
        char* escapedValue = curl_easy_escape(easy, value.data(), int(value.size()));
        if (!body.empty()) body += '&';
        body.append(escapedName).append("=").append(escapedValue);
        curl_free(escapedName);
        curl_free(escapedValue);
    }
    return body;
}

std::size_t collect(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

void CurlEasyFormPost(benchmark::State& state) {
    auto url = server().url();
    CURL* easy = curl_easy_init();
    auto form = encodedForm(easy);
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, form.c_str());
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        body.clear();
        if (curl_easy_perform(easy) != CURLE_OK || body != kExpectedAnswer)
            state.SkipWithError("easy request failed");
        benchmark::DoNotOptimize(body);
    }
    easySecondsPerRoundTrip = secondsSince(start) / double(state.iterations());
    curl_easy_cleanup(easy);
}

void HttpClientFormPost(benchmark::State& state) {
    auto url = server().url();
    auto& loop = kit::RunLoop::main();
    kit::HttpClient client;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::optional<kit::HttpResult> result;
        client.send(kit::HttpRequest::postForm(url, kFormFields),
                    [&](const kit::HttpResult& r) { result = r; });
        loop.runUntil([&] { return result.has_value(); }, 5.0);
        if (!result || result->status != 200 || result->body != kExpectedAnswer)
            state.SkipWithError("client request failed");
        if (result && result->headers.contains("Content-Encoding")) state.SkipWithError("answer compressed");
    }
    double seconds = secondsSince(start) / double(state.iterations());
    if (easySecondsPerRoundTrip > 0) state.counters["ratio_to_easy"] = seconds / easySecondsPerRoundTrip;
}

}  // namespace

BENCHMARK(CurlEasyFormPost)->Unit(benchmark::kMicrosecond);
BENCHMARK(HttpClientFormPost)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
