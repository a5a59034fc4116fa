// A usual gateway call (sign, post, unwrap the envelope, read the area list into its records, run
// the handler) against the demo server on loopback, next to a bare curl easy POST of the same signed
// form with the same headers. The two take turns; the counter ratio_to_bare is the gateway's time per
// round trip over the bare POST's.

#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/EasyPost.h"
#include "bench/Turns.h"
#include "client/data/NetWork.h"
#include "client/location/LocationCalls.h"
#include "kit/base/RunLoop.h"
#include "kit/base/Settings.h"
#include "server/DemoServer.h"

using namespace qb;

namespace {

const char* const kSalt = "benchsalt01234567890";
const nlohmann::json kFields = {{"city_id", "133"}, {"remark", ""}};

// An area of the list as the area page reads one: its answer is read into these where it arrives.
struct Area {
    std::string area_name{};
    std::string area_city{};
    std::string area_province{};
    std::string area_order{};
    std::string area_id{};
    static const RecordFields<Area> kFields;
};
const RecordFields<Area> Area::kFields = {QB_FIELD(Area, area_name), QB_FIELD(Area, area_city),
                                          QB_FIELD(Area, area_province), QB_FIELD(Area, area_order),
                                          QB_FIELD(Area, area_id)};

// The fields of kFields as a request, on the table's area list call.
struct AreaRequest {
    std::string city_id = "133", remark;
    static const RequestFields<AreaRequest> kFields;
};
const RequestFields<AreaRequest> AreaRequest::kFields = {QB_REQUEST_FIELD(AreaRequest, city_id),
                                                         QB_REQUEST_FIELD(AreaRequest, remark)};
const Call<AreaRequest, std::vector<Area>> kAreaList{calls::kAreaList.how};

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
    return {serverAddress() + "/rest_2/" + calls::kAreaList.how.path,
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
        std::optional<std::size_t> areas;
        NetWork::call(kAreaList, {}, [&](const CallResult<std::vector<Area>>& result) {
            areas = result.answer() ? result.answer()->size() : 0;
        });
        (void)kit::RunLoop::main().runUntil([&] { return areas.has_value(); }, 5.0);  // checked next
        if (!areas || *areas == 0) state.SkipWithError("gateway call failed");
    };
    qbbench::timeInTurns(state, {"gateway", gatewayCall}, {"bare", bareCall}, "ratio_to_bare",
                         qbbench::TimeUnit::Microseconds);
}

}  // namespace

BENCHMARK(GatewayRoundTrip)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (!server().start().ok()) return 1;
    kit::Settings::current().set("server_base", serverAddress());
    kit::Settings::current().set("sign_salt", kSalt);
    NetWork::upLoadUrlHead();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    server().stop();
    return 0;
}
