// A usual gateway call (sign, post, unwrap the envelope, run the success block) against the demo
// server on loopback, next to a bare curl easy POST of the same signed form with the same headers.
// The two take turns; the counter ratio_to_bare is the gateway's time per round trip over the bare
// POST's.

#include <benchmark/benchmark.h>

#include <optional>

#include "bench/EasyPost.h"
#include "bench/Turns.h"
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

qbbench::EasyPost bareSignedPost() {
    std::vector<std::string> headers;
    for (auto& [name, value] : NetWork::requestHeaders().fields()) headers.push_back(name + ": " + value);
    return {serverAddress() + "/rest_2/" + kPath,
            {{"city_id", "133"}, {"remark", ""}, {"sign", NetWork::md5_signWithDic(kFields)}},
            headers};
}

void GatewayRoundTrip(benchmark::State& state) {
    auto bare = bareSignedPost();
    auto bareCall = [&] {
        if (!bare.perform() || bare.body().find("\"code\":0") == std::string::npos)
            state.SkipWithError("bare request failed");
    };
    auto gatewayCall = [&] {
        // A page reads the payload where it gets it; a copy here would be the bench's own cost.
        std::optional<std::size_t> areas;
        NetWork::POST(
            kPath, kFields, [&](kit::RequestId, const nlohmann::json& data) { areas = data.size(); },
            nullptr);
        (void)kit::RunLoop::main().runUntil([&] { return areas.has_value(); }, 5.0);  // checked next
        if (!areas || *areas == 0) state.SkipWithError("gateway call failed");
    };
    qbbench::timeInTurns(state, {"gateway", gatewayCall}, {"bare", bareCall}, "ratio_to_bare",
                         qbbench::TimeUnit::Microseconds);
}

}  // namespace

BENCHMARK(GatewayRoundTrip)->Unit(benchmark::kMicrosecond);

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
