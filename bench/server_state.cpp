// What a call of the demo server costs on a large state file against the same call on a file that
// holds only the demo data: two servers on state files of their own, one given 10,000 orders and
// 10,000 addresses, the other as new. Each call goes over loopback to one server, then to the other, in
// turns; the counters are each one's median time per call and ratio, the large file's over the new
// one's. A refused login, an address added and an order placed must cost about the same on both (a
// ratio of at most 1.2): a call's cost is set by what it changes, not by what the file holds.
// Start: a server's start on a copy of each file, the large one's over the new one's. A start reads
// the whole file (every page, index and record), so it grows with the file.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sched.h>

#include "bench/Turns.h"
#include "server/DemoServer.h"
#include "server/Envelope.h"
#include "server/RequestSignature.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr const char* kSalt = "benchsalt01234567890";
constexpr int kLargeCount = 10'000;

const demo::FieldMap kAddress = {{"name", "赵六"},
                                 {"mobile", "13600001234"},
                                 {"city_id", "219"},
                                 {"district", "西湖文化广场"},
                                 {"address", "环城北路1号5楼"}};

// A server on a state file of its own, and a customer logged in there, called over one kept-alive
// connection. Every call it makes must get the code it expects.
class StateServer {
public:
    explicit StateServer(const std::filesystem::path& file)
        : server_({.salt = kSalt, .stateFile = file}), signature_(kSalt) {
        if (!server_.start().ok()) throw std::runtime_error("the demo server did not start");
        http_ = std::make_unique<httplib::Client>("127.0.0.1", server_.port());
        http_->set_keep_alive(true);
        http_->set_tcp_nodelay(true);  // or each request's body waits for the head's acknowledgement
        http_->set_read_timeout(60);
        const std::string phone = "13800000000";
        (void)call("public/send_auth_code", {{"mobile", phone}, {"type_id", "3"}}, 0);
        auto user =
            call("user/quick_load", {{"mobile", phone}, {"code", server_.lastCodeFor(phone).value()}}, 0);
        userId_ = std::to_string(user["user_id"].get<int>());
        headers_ = {{"Token", user["token"].get<std::string>()}, {"Uid", userId_}};
        addressId_ = call("address/get_list", {{"num", "1"}}, 0)[0]["addressid"].dump();
    }

    // The customer's book and order list grow by `count` each.
    void makeLarge(int count) {
        for (int i = 0; i < count; ++i) addAddress();
        server_.seedOrders(userId_, count);
    }

    // A phone no code was sent to, a new one each time: a phone's wrong tries are capped.
    void refuseLogin() {
        (void)call("user/quick_load", {{"mobile", std::to_string(++lastPhone_)}, {"code", "0000"}},
                   demo::EnvelopeCode::WrongAuthCode);
    }
    void addAddress() { (void)call("address/add", kAddress, 0); }
    // A line put in the cart for the next order.
    void fillCart() {
        cartId_ = call("cart/add", {{"shop_id", "101"}, {"goods_id", "1011"}}, 0)["cart_id"].dump();
    }
    void placeOrder() {
        (void)call("order/add",
                   {{"shop_id", "101"},
                    {"cart_ids", cartId_},
                    {"address_id", addressId_},
                    {"deliver_type", "0"},
                    {"pay_type", "40"}},
                   0);
    }

private:
    // The answer's data.
    nlohmann::json call(const std::string& path, demo::FieldMap fields, int expectedCode) {
        fields["sign"] = signature_.sign(fields);
        auto result = http_->Post("/rest_2/" + path, headers_, httplib::Params(fields.begin(), fields.end()));
        if (!result) throw std::runtime_error(path + ": no answer");
        auto answer = nlohmann::json::parse(result->body);
        if (answer.value("code", -1) != expectedCode) throw std::runtime_error(path + ": " + result->body);
        return answer["data"];
    }

    demo::DemoServer server_;
    demo::RequestSignature signature_;
    std::unique_ptr<httplib::Client> http_;
    httplib::Headers headers_;
    std::string userId_, addressId_, cartId_;
    long long lastPhone_ = 13900000000;
};

struct Servers {
    qbtest::TempFolder folder{"qb-bench-state"};
    StateServer seed{folder.path() / "seed.sqlite"};
    StateServer large{folder.path() / "large.sqlite"};
    Servers() { large.makeLarge(kLargeCount); }
    // A copy of a server's file as it is between calls, for another server to start on.
    std::filesystem::path copyOf(const char* name) {
        auto copy = folder.path() / (std::string("copy-of-") + name);
        std::filesystem::copy_file(folder.path() / name, copy,
                                   std::filesystem::copy_options::overwrite_existing);
        return copy;
    }
};

Servers& servers() {
    static Servers instance;
    return instance;
}

// The middle one of some times.
double median(std::vector<double> times) {
    auto middle = times.begin() + std::ptrdiff_t(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

// Times the call on the large file against the same call on the new one, in turns; `prepare` runs
// untimed before each. On a busy machine the first of a turn tends to take longer, and a call now and
// then waits long for a core: the two go first in every other turn, and each one's time is its
// median.
void timeOnBoth(benchmark::State& state, void (StateServer::*call)(),
                void (StateServer::*prepare)() = nullptr) {
    auto& both = servers();
    std::vector<double> largeMs, seedMs;
    auto timed = [&](StateServer& server, std::vector<double>& times) {
        if (prepare) (server.*prepare)();
        times.push_back(qbbench::millisecondsOf([&] { (server.*call)(); }));
    };
    for (auto _ : state) {
        bool largeFirst = largeMs.size() % 2 == 0;
        if (largeFirst) timed(both.large, largeMs);
        timed(both.seed, seedMs);
        if (!largeFirst) timed(both.large, largeMs);
    }
    state.counters["large_us"] = median(largeMs) * 1000;
    state.counters["seed_us"] = median(seedMs) * 1000;
    state.counters["ratio"] = median(largeMs) / median(seedMs);
}

void RefusedLogin(benchmark::State& state) {
    timeOnBoth(state, &StateServer::refuseLogin);
}

void AddressAdd(benchmark::State& state) {
    timeOnBoth(state, &StateServer::addAddress);
}

void OrderAdd(benchmark::State& state) {
    timeOnBoth(state, &StateServer::placeOrder, &StateServer::fillCart);
}

void Start(benchmark::State& state) {
    auto& both = servers();
    auto large = both.copyOf("large.sqlite");
    auto seed = both.copyOf("seed.sqlite");
    auto start = [](const std::filesystem::path& file) {
        return [file] {
            demo::DemoServer server({.salt = kSalt, .stateFile = file});
            if (!server.start().ok())
                throw std::runtime_error("the demo server did not start on " + file.string());
        };
    };
    qbbench::timeInTurns(state, {"large", start(large)}, {"seed", start(seed)}, "ratio");
}

}  // namespace

BENCHMARK(Start)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RefusedLogin)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(AddressAdd)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(OrderAdd)->Unit(benchmark::kMicrosecond)->UseRealTime();
// The client and both servers on one core: on a busy machine the threads of each server would keep to
// cores of their own, one busier than the other for a whole run, and that would weigh on the ratio.
int main(int argc, char** argv) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    (void)sched_setaffinity(0, sizeof one, &one);  // the threads made later keep to it too
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
