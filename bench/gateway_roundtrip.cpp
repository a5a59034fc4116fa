// A usual gateway call (sign, post, unwrap the envelope, run the success block) against the demo
// server on loopback, next to a bare curl easy POST of the same signed form with the same headers.
// The ratio counter is the gateway's time per round trip over the bare POST's.

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <optional>

#include "client/core/NetWork.h"
#include "kit/base/RunLoop.h"
#include "kit/base/Settings.h"
#include "server/DemoServer.h"

using namespace qb;

namespace {

const char* const kPath = "public/area_list";
const char* const kSalt = "benchsalt01234567890";
const nlohmann::json kFields = {{"city_id", "133"}, {"remark", ""}};

demo::DemoServerOptions serverOptions() {
    demo::DemoServerOptions options;
    options.salt = kSalt;
    return options;
}

demo::DemoServer& server() {
    static demo::DemoServer instance(serverOptions());
    return instance;
}

std::string serverAddress() {
    return "http://127.0.0.1:" + std::to_string(server().port());
}

double bareSecondsPerRoundTrip = 0;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::size_t collect(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

void BareCurlSignedPost(benchmark::State& state) {
    std::string url = serverAddress() + "/rest_2/" + kPath;
    std::string form = "city_id=133&remark=&sign=" + NetWork::md5_signWithDic(kFields);
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    for (auto& field : NetWork::requestHeaders().fields())
        headers = curl_slist_append(headers, (field.first + ": " + field.second).c_str());
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, form.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        body.clear();
        if (curl_easy_perform(easy) != CURLE_OK || body.find("\"code\":0") == std::string::npos)
            state.SkipWithError("bare request failed");
        benchmark::DoNotOptimize(body);
    }
    bareSecondsPerRoundTrip = secondsSince(start) / double(state.iterations());
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
}

void GatewayUsualCall(benchmark::State& state) {
    auto& loop = kit::RunLoop::main();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // A page reads the payload where it gets it; a copy here would be the bench's own cost.
        std::optional<std::size_t> areas;
        NetWork::POST(
            kPath, kFields, [&](kit::RequestId, const nlohmann::json& data) { areas = data.size(); }, nullptr);
        loop.runUntil([&] { return areas.has_value(); }, 5.0);
        if (!areas || *areas == 0) state.SkipWithError("gateway call failed");
    }
    double seconds = secondsSince(start) / double(state.iterations());
    if (bareSecondsPerRoundTrip > 0) state.counters["ratio_to_bare"] = seconds / bareSecondsPerRoundTrip;
}

}  // namespace

BENCHMARK(BareCurlSignedPost)->Unit(benchmark::kMicrosecond);
BENCHMARK(GatewayUsualCall)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (!server().start()) return 1;
    kit::Settings::current().set("server_base", serverAddress());
    kit::Settings::current().set("sign_salt", kSalt);
    NetWork::upLoadUrlHead();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    server().stop();
    return 0;
}
