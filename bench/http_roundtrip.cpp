// A form POST round trip on loopback: through kit::HttpClient (the main loop's curl multi,
// completion run by the loop) next to the same request made with curl's easy interface on the
// calling thread, in turns. Both offer the same encodings and get the same plain answer: the server
// does not compress it. The counter ratio_to_easy is the client's time per round trip over the easy
// interface's.

#include <optional>
#include <thread>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include "bench/EasyPost.h"
#include "bench/Turns.h"
#include "kit/base/RunLoop.h"
#include "kit/net/HttpClient.h"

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

void HttpRoundTrip(benchmark::State& state) {
    auto url = server().url();
    qbbench::EasyPost easy(url, kFormFields);
    auto easyPost = [&] {
        if (!easy.perform() || easy.body() != kExpectedAnswer) state.SkipWithError("easy request failed");
    };
    kit::HttpClient client;
    auto clientPost = [&] {
        std::optional<kit::HttpResult> result;
        client.send(kit::HttpRequest::postForm(url, kFormFields),
                    [&](const kit::HttpResult& r) { result = r; });
        (void)kit::RunLoop::main().runUntil([&] { return result.has_value(); }, 5.0);  // checked next
        if (!result || result->status != 200 || result->body != kExpectedAnswer)
            state.SkipWithError("client request failed");
        if (result && result->headers.contains("Content-Encoding")) state.SkipWithError("answer compressed");
    };
    qbbench::timeInTurns(state, {"client", clientPost}, {"easy", easyPost}, "ratio_to_easy",
                         qbbench::TimeUnit::Microseconds);
}

}  // namespace

BENCHMARK(HttpRoundTrip)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
