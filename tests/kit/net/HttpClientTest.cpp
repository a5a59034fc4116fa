/*
 * Drives kit::HttpClient against real loopback peers: LoopbackServer serves well-formed HTTP, and
 * RawPeer scripts each connection byte by byte to play peers that stall, drop or send nonsense. A
 * request goes out through send with a completion and optionally a progress callback. Its
 * HttpResult comes back on the main RunLoop, so each test runs that loop until its completion
 * arrives or settle finds nothing left to deliver. The fixture resets the process-wide main loop
 * on both ends and uses the real clock, since transfers and time-outs run in real time.
 */
#include "kit/net/HttpClient.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <utility>

#include <gtest/gtest.h>
#include <zlib.h>

#include "kit/base/RunLoop.h"
#include "tests/kit/net/LoopbackServer.h"
#include "tests/kit/net/RawPeer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Waits.h"

namespace {

using nettest::LoopbackServer;
using nettest::RawPeer;

using kit::HttpFailure;
using kit::HttpHeaders;
using kit::HttpRequest;
using kit::HttpResult;
using namespace std::chrono_literals;

// windowBits 15 + 16 asks zlib for a gzip wrapper rather than a raw zlib stream. A buffer of
// deflateBound bytes is large enough for one deflate call with Z_FINISH to write everything, after
// which the string is cut to total_out.
std::string gzipped(const std::string& text) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, uLong(text.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = uInt(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Each header in extraHeaders must end in "\r\n", because the blank line ending the head is
// appended right after them.
std::string answerWithBody(const std::string& extraHeaders, const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extraHeaders +
           "\r\n" + body;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts each test from a reset main loop on the real clock, since sockets and time-outs
        // take real time.
        loop.reset();
        loop.useVirtualClock(false);
        // Generous for answers on a busy machine; the time-out tests set their own short one.
        client.setTimeout(5);
    }
    void TearDown() override { loop.reset(); }

    // Runs the loop for up to 10 seconds waiting for the one completion. When none comes, the test
    // has already failed, and an Other failure is returned so callers can still read its fields.
    HttpResult run(HttpRequest request) {
        std::optional<HttpResult> result;
        client.send(std::move(request), [&](const HttpResult& r) { result = r; });
        EXPECT_TRUE(loop.runUntil([&] { return result.has_value(); }, 10));
        if (!result) return HttpResult::failed(0, HttpFailure::Other, "no completion");
        return *result;
    }

    // Waits, without running the loop, until an answer has been posted to it (the client schedules
    // no timers, so anything on the loop is an answer).
    [[nodiscard]] bool waitForPostedAnswer(double seconds = 5) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // Only isIdle is checked and the loop is never run, so a posted answer stays undelivered
        // for the test to cancel or destroy under it. The check repeats every millisecond until
        // the deadline.
        while (loop.isIdle()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // Runs the loop until every answer of the client has been delivered.
    [[nodiscard]] bool settle() { return qbtest::runUntilQuiet(client); }

    // The main loop is shared by the whole process, which is why SetUp and TearDown reset it;
    // client is built afresh for each test.
    kit::RunLoop& loop = kit::RunLoop::main();
    kit::HttpClient client;
};

TEST_F(HttpClientTest, FormFieldsArriveEncodedInOrder) {
    LoopbackServer server;
    httplib::Request seen;
    server.http.Post("/form", [&](const httplib::Request& request, httplib::Response&) { seen = request; });
    server.start();

    // Non-ASCII text, reserved characters, an empty value and a repeated key must all come back
    // unchanged and in this order.
    HttpRequest::Fields fields = {{"name", "薯片 辣味"},
                                  {"reserved", "a&b=c+d%e/f?g#h"},
                                  {"empty", ""},
                                  {"键", "值"},
                                  {"name", "second"}};
    auto result = run(HttpRequest::postForm(server.url("/form"), fields));

    ASSERT_TRUE(result.isAnswer()) << result.failureText;
    EXPECT_EQ(seen.get_header_value("Content-Type"), "application/x-www-form-urlencoded");
    // From just after "reserved=", the first space or reserved character in the body must be the
    // '&' opening "&empty=", so none of them appears raw in the encoded value.
    EXPECT_EQ(seen.body.find_first_of(" +&=#?/", seen.body.find("reserved=") + 9), seen.body.find("&empty="))
        << "reserved characters must be escaped: " << seen.body;
    HttpRequest::Fields decoded;
    std::string_view rest = seen.body;
    // Splits the body by hand so duplicates and order survive. decode_url is told not to turn '+'
    // into a space, so a space sent as '+' would come back as '+' and fail the comparison.
    while (!rest.empty()) {
        auto pair = rest.substr(0, rest.find('&'));
        rest.remove_prefix(std::min(rest.size(), pair.size() + 1));
        auto equals = pair.find('=');
        decoded.emplace_back(httplib::detail::decode_url(std::string(pair.substr(0, equals)), false),
                             httplib::detail::decode_url(std::string(pair.substr(equals + 1)), false));
    }
    EXPECT_EQ(decoded, fields);
}

TEST_F(HttpClientTest, PostWithoutFieldsSendsAnEmptyBody) {
    LoopbackServer server;
    httplib::Request seen;
    server.http.Post("/plain", [&](const httplib::Request& request, httplib::Response&) { seen = request; });
    server.start();

    // A POST with no fields must still declare a zero length and send no body.
    auto result = run(HttpRequest::post(server.url("/plain")));

    ASSERT_TRUE(result.isAnswer()) << result.failureText;
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.get_header_value("Content-Length"), "0");
    EXPECT_TRUE(seen.body.empty());
}

TEST_F(HttpClientTest, MultipartTextAndFilePartsArrive) {
    LoopbackServer server;
    httplib::Request seen;
    server.http.Post("/join", [&](const httplib::Request& request, httplib::Response&) { seen = request; });
    server.start();
    // The explicit length of 16 keeps the embedded zero byte and what follows it; from the literal
    // alone, the string would stop at the zero.
    std::string photo("\x89PNG\r\n\x1a\n\0\x01\xff tail", 16);
    qbtest::TempFolder folder;
    auto path = folder / "kit_net_part.png";
    std::ofstream(path, std::ios::binary) << photo;

    auto result = run(HttpRequest::postMultipart(
        server.url("/join"), {HttpRequest::Part::text("shop_name", "小卖部 1号"),
                              HttpRequest::Part::file("pic_card", path.string(), "card.png", "image/png"),
                              HttpRequest::Part::file("pic_back", path.string()),
                              HttpRequest::Part::bytes("pic_bank", "raw bytes", "bank.jpg", "image/jpeg")}));

    ASSERT_TRUE(result.isAnswer()) << result.failureText;
    struct Expected {
        std::string name, content, filename, contentType;
    };
    // A text part has no filename. A file part given no filename sends the name from its path. The
    // content type is checked only where the request set one.
    for (auto& expected : std::vector<Expected>{{"shop_name", "小卖部 1号", "", ""},
                                                {"pic_card", photo, "card.png", "image/png"},
                                                {"pic_back", photo, "kit_net_part.png", ""},
                                                {"pic_bank", "raw bytes", "bank.jpg", "image/jpeg"}}) {
        SCOPED_TRACE(expected.name);
        ASSERT_TRUE(seen.has_file(expected.name));
        auto part = seen.get_file_value(expected.name);
        EXPECT_EQ(part.content, expected.content);
        EXPECT_EQ(part.filename, expected.filename);
        if (!expected.contentType.empty()) {
            EXPECT_EQ(part.content_type, expected.contentType);
        }
    }
}

TEST_F(HttpClientTest, CustomHeadersAreSentIncludingEmptyOnes) {
    std::string head;
    RawPeer peer([&](RawPeer::Connection& connection) {
        head = connection.readRequestHead();
        connection.send(answerWithBody("", "ok"));
    });

    // Large enough that curl would otherwise ask for "100 Continue" first.
    auto request =
        HttpRequest::postForm(peer.url("/headers"), {{"long", std::string(std::size_t(2) << 20, 'x')}});
    // The empty value must still go out, as a bare "Token:" line with nothing after the colon.
    request.headers = {{"Accept-Encoding", "gzip"}, {"Token", ""}, {"Uid", "42"}, {"Lang", "cn"}};
    auto result = run(request);

    ASSERT_TRUE(result.isAnswer()) << result.failureText;
    for (auto line :
         {"\r\nAccept-Encoding: gzip\r\n", "\r\nToken:\r\n", "\r\nUid: 42\r\n", "\r\nLang: cn\r\n"})
        EXPECT_NE(head.find(line), std::string::npos) << line << " missing in\n" << head;
    // The peer answers straight after the head and never sends "100 Continue", so no Expect header
    // may appear.
    EXPECT_EQ(head.find("Expect:"), std::string::npos) << head;
}

TEST_F(HttpClientTest, AnyStatusIsReportedAsAnAnswer) {
    LoopbackServer server;
    server.http.Get("/ok", [](const auto&, httplib::Response& response) {
        response.set_header("X-Shop-Count", "3");
        response.set_content("{\"code\":0}", "application/json");
    });
    server.http.Get("/broken", [](const auto&, httplib::Response& response) {
        response.status = 500;
        response.set_content("oops", "text/plain");
    });
    server.http.Get("/moved", [](const auto&, httplib::Response& response) { response.set_redirect("/ok"); });
    server.start();

    struct Case {
        std::string path;
        int status;
        std::string body;
    };
    // Any status, 404 for an unrouted path included, is an answer rather than a failure. /moved is
    // followed to /ok, so its result is the final 200.
    for (auto& c : std::vector<Case>{{"/ok", 200, "{\"code\":0}"},
                                     {"/broken", 500, "oops"},
                                     {"/missing", 404, ""},
                                     {"/moved", 200, "{\"code\":0}"}}) {
        SCOPED_TRACE(c.path);
        auto result = run(HttpRequest::get(server.url(c.path)));
        ASSERT_TRUE(result.isAnswer()) << result.failureText;
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.body, c.body);
        if (c.status == 200) {
            // Header lookup ignores case, and the headers are the final answer's, so the
            // redirect's Location is not among them.
            EXPECT_EQ(result.headers.get("x-shop-count"), "3");
            EXPECT_EQ(result.headers.get("CONTENT-TYPE"), "application/json");
            EXPECT_FALSE(result.headers.contains("Location"));
        }
    }
}

TEST_F(HttpClientTest, GzipBodiesAreDecodedAndCappedAfterDecoding) {
    struct Case {
        std::string text;
        HttpHeaders headers;
        std::size_t cap;
        HttpFailure expected;
    };
    // The first case sets no Accept-Encoding and the second sets it; both bodies must come back
    // decoded. The third is 200 KiB of one letter, small once compressed but over the 64 KiB cap
    // once decoded, so the cap applies to the decoded size.
    std::vector<Case> cases = {
        {"{\"msg\":\"好的\"}", {}, 1024, HttpFailure::None},
        {"{\"msg\":\"好的\"}", {{"Accept-Encoding", "gzip"}}, 1024, HttpFailure::None},
        {std::string(200 * 1024, 'a'), {}, 64 * 1024, HttpFailure::TooLarge},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        std::string head;
        // A new peer per case, with its own port; head captures what the client asked for.
        RawPeer peer([&](RawPeer::Connection& connection) {
            head = connection.readRequestHead();
            connection.send(answerWithBody("Content-Encoding: gzip\r\n", gzipped(c.text)));
        });
        client.setMaxBodySize(c.cap);
        auto request = HttpRequest::get(peer.url());
        request.headers = c.headers;
        auto result = run(request);
        EXPECT_EQ(result.failure, c.expected) << result.failureText;
        // The request head mentions gzip in every case, even when the request's own headers did
        // not ask for it.
        EXPECT_NE(head.find("gzip"), std::string::npos) << head;
        if (c.expected == HttpFailure::None) {
            EXPECT_EQ(result.body, c.text);
        }
    }
}

TEST_F(HttpClientTest, MisbehavingPeersEndInTheRightFailure) {
    using Connection = RawPeer::Connection;
    struct Case {
        const char* name;
        RawPeer::Behaviour behaviour;
        HttpFailure expected;
    };
    std::vector<Case> cases = {
        {"stays silent", [](Connection& c) { c.readRequestHead(), c.waitForClose(); }, HttpFailure::TimedOut},
        {"closes without answering", [](Connection& c) { c.readRequestHead(); }, HttpFailure::Connection},
        {"drops mid-answer",
         [](Connection& c) {
             c.readRequestHead();
             // Announces 100 bytes but sends 10 before the behaviour returns.
             c.send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
         },
         HttpFailure::Connection},
        {"answers with garbage",
         [](Connection& c) {
             c.readRequestHead();
             c.send("SSH-2.0-nonsense\r\n\r\nmore nonsense\r\n");
         },
         HttpFailure::Other},
        {"sends an endless body",
         [](Connection& c) {
             c.readRequestHead();
             // With no Content-Length the body runs until the connection closes. Chunks go out
             // until RawPeer is stopping or a send fails.
             c.send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
             std::string chunk(16 * 1024, 'z');
             while (!c.stopping() && c.send(chunk)) {
             }
         },
         HttpFailure::TooLarge},
        {"announces an oversized body",
         [](Connection& c) {
             c.readRequestHead();
             c.send("HTTP/1.1 200 OK\r\nContent-Length: 10000000\r\n\r\nzzzz");
             // The peer then sends nothing more. So TooLarge rather than TimedOut shows that the
             // announced length alone, over the 64 KiB cap, ends the request.
             c.waitForClose();
         },
         HttpFailure::TooLarge},
    };
    // Each misbehaviour must map to its own failure kind, carry an explanation, and end well under
    // 3 s with a 0.5 s time-out.
    client.setTimeout(0.5);
    client.setMaxBodySize(64 * 1024);
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawPeer peer(c.behaviour);
        auto started = std::chrono::steady_clock::now();
        auto result = run(HttpRequest::get(peer.url()));
        EXPECT_EQ(result.failure, c.expected) << result.failureText;
        EXPECT_FALSE(result.failureText.empty());
        EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    }
}

// A connection kept alive after a first answer dies under the next request without a byte. curl
// sends the request again over a new connection (the premise); one marked never to be resent is sent
// once and fails, since the peer may have carried it out.
TEST_F(HttpClientTest, ARequestNeverToBeResentIsSentOnce) {
    struct Case {
        const char* name;
        HttpRequest second;
        int requests;
    };
    // Built with an empty URL; each case fills in the peer's URL once it is known.
    auto order = HttpRequest::postForm("", {{"order", "1"}});
    auto onceOnly = order;
    onceOnly.resend = HttpRequest::Resend::Never;
    // GET and an ordinary POST count three requests: the first, the second lost on the kept-alive
    // connection, and its resend on a new one. The POST marked Resend::Never stops at two.
    for (const auto& c : {Case{"GET", HttpRequest::get(""), 3}, Case{"POST", order, 3},
                          Case{"POST never resent", onceOnly, 2}}) {
        SCOPED_TRACE(c.name);
        std::atomic<int> requests = 0;
        // The first connection answers once and waits a while for a second request over it; every
        // request after the first is dropped unanswered.
        RawPeer peer([&requests, first = true](RawPeer::Connection& connection) mutable {
            // std::exchange returns first and sets it false in one step, and mutable lets the
            // lambda change its own copy.
            if (std::exchange(first, false)) {
                connection.readRequestHead();
                ++requests;
                connection.send(answerWithBody("", "ok"));
                // If no second request comes over this connection within a second, the behaviour
                // returns.
                if (!connection.readableWithin(1s)) return;
            }
            // An empty head means nothing was sent before the close, so only a request actually
            // received is counted.
            if (!connection.readRequestHead().empty()) ++requests;
        });
        EXPECT_EQ(run(HttpRequest::get(peer.url())).status, 200);
        auto second = c.second;
        second.url = peer.url();
        EXPECT_EQ(run(second).failure, HttpFailure::Connection);
        EXPECT_EQ(requests, c.requests);
    }
}

TEST_F(HttpClientTest, RefusedConnectionIsAConnectionFailure) {
    std::string url;
    {
        // The peer is destroyed at the end of the block, leaving its URL with nothing listening
        // behind it.
        RawPeer closed([](RawPeer::Connection&) {});
        url = closed.url();
    }
    auto result = run(HttpRequest::get(url));
    EXPECT_EQ(result.failure, HttpFailure::Connection) << result.failureText;
}

TEST_F(HttpClientTest, RequestTimeoutOverridesTheClients) {
    RawPeer peer([](RawPeer::Connection& c) { c.readRequestHead(), c.waitForClose(); });
    client.setTimeout(30);
    auto request = HttpRequest::get(peer.url());
    // The request's 0.2 s takes precedence over the client's 30 s; ending within 2 s shows the
    // client's value was not used.
    request.timeout = 0.2;
    auto started = std::chrono::steady_clock::now();
    auto result = run(request);
    EXPECT_EQ(result.failure, HttpFailure::TimedOut) << result.failureText;
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
}

TEST_F(HttpClientTest, SeveralRequestsRunAtOnce) {
    constexpr int kCount = 4;
    LoopbackServer server;
    std::mutex mutex;
    std::condition_variable allThere;
    int arrived = 0;
    // Each handler holds its answer until every request has arrived: requests run one after
    // another would only get there one at a time.
    server.http.Get(R"(/item/(\d+))", [&](const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex);
        ++arrived;
        allThere.notify_all();
        bool together = allThere.wait_for(lock, 2s, [&] { return arrived == kCount; });
        response.set_content(request.matches[1].str() + (together ? " together" : " alone"), "text/plain");
    });
    server.start();

    std::map<kit::RequestId, std::string> bodies;
    std::map<kit::RequestId, std::string> expected;
    for (int i = 0; i < kCount; ++i) {
        // send returns the id at once, and the completion files the body under result.request, so
        // bodies and expected line up by id.
        auto id = client.send(HttpRequest::get(server.url("/item/" + std::to_string(i))),
                              [&](const HttpResult& result) { bodies[result.request] = result.body; });
        expected[id] = std::to_string(i) + " together";
    }
    // activity counts requests still under way: four right after sending, none after delivery.
    EXPECT_EQ(client.activity(), kCount);
    ASSERT_TRUE(loop.runUntil([&] { return bodies.size() == kCount; }, 10));
    EXPECT_EQ(bodies, expected);
    EXPECT_EQ(client.activity(), 0);
}

TEST_F(HttpClientTest, CompletionRunsLaterOnTheMainLoop) {
    LoopbackServer server;
    server.http.Get(
        "/ok", [](const auto&, httplib::Response& response) { response.set_content("ok", "text/plain"); });
    server.start();
    auto getWithBody = HttpRequest::postForm(server.url("/ok"), {{"a", "b"}});
    getWithBody.method = HttpRequest::Method::Get;

    struct Case {
        const char* name;
        HttpRequest request;
        HttpFailure expected;
    };
    // Besides a real answer, three requests can be rejected before any transfer: an unreadable
    // file part, a GET carrying a form body, and a file: URL. Each must still end through the
    // loop.
    for (auto& c : std::vector<Case>{
             {"answer", HttpRequest::get(server.url("/ok")), HttpFailure::None},
             {"unreadable file part",
              HttpRequest::postMultipart(server.url("/ok"),
                                         {HttpRequest::Part::file("pic", "/nonexistent/photo.jpg")}),
              HttpFailure::Other},
             {"GET with a body", getWithBody, HttpFailure::Other},
             {"unsupported scheme", HttpRequest::get("file:///etc/passwd"), HttpFailure::Other},
         }) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        std::optional<std::thread::id> thread;
        std::optional<HttpResult> result;
        client.send(c.request, [&](const HttpResult& r) {
            ++calls;
            thread = std::this_thread::get_id();
            result = r;
        });
        // No completion runs inside send, even for a request that fails on the spot.
        EXPECT_EQ(calls, 0);
        ASSERT_TRUE(loop.runUntil([&] { return calls > 0; }));
        // Settling after the first call makes sure no second completion follows.
        ASSERT_TRUE(settle());
        EXPECT_EQ(calls, 1);
        // The completion runs on the thread that runs the loop, here the test's own.
        EXPECT_EQ(thread, std::this_thread::get_id());
        EXPECT_EQ(result->failure, c.expected) << result->failureText;
    }
}

TEST_F(HttpClientTest, CancelDeliversCancelledOnceAndStopsTheTransfer) {
    std::atomic<bool> reached = false;
    RawPeer peer([&](RawPeer::Connection& c) { c.readRequestHead(), reached = true, c.waitForClose(); });
    client.setTimeout(30);
    std::vector<HttpResult> results;
    auto id = client.send(HttpRequest::get(peer.url()), [&](const HttpResult& r) { results.push_back(r); });
    ASSERT_TRUE(loop.runUntil([&] { return reached.load(); })) << "the peer has the request";

    // The repeated cancel adds nothing. Neither cancel runs the completion, yet activity drops to
    // zero at once.
    client.cancel(id);
    client.cancel(id);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(client.activity(), 0);
    ASSERT_TRUE(settle());

    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].failure, HttpFailure::Cancelled);
    EXPECT_EQ(results[0].request, id);
    // The client must close the peer's connection within 2 s, ending the transfer itself and not
    // only its completion.
    EXPECT_TRUE(loop.runUntil([&] { return peer.finishedConnections() == 1; }, 2)) << "connection left open";
    // A cancel after the completion has run delivers nothing further.
    client.cancel(id);
    ASSERT_TRUE(settle());
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(HttpClientTest, CancelWinsOverAnAnswerNotYetDelivered) {
    LoopbackServer server;
    server.http.Get(
        "/ok", [&](const auto&, httplib::Response& response) { response.set_content("ok", "text/plain"); });
    server.start();
    std::vector<HttpFailure> failures;
    auto id = client.send(HttpRequest::get(server.url("/ok")),
                          [&](const HttpResult& r) { failures.push_back(r.failure); });
    ASSERT_TRUE(waitForPostedAnswer());  // posted, not yet run

    // The answer is posted but not run; cancelling now turns it into Cancelled, so the completion
    // runs once and never sees the answer.
    client.cancel(id);
    ASSERT_TRUE(settle());

    EXPECT_EQ(failures, std::vector<HttpFailure>{HttpFailure::Cancelled});
}

TEST_F(HttpClientTest, DestroyedClientDeliversNothing) {
    LoopbackServer server;
    server.http.Get(
        "/ok", [&](const auto&, httplib::Response& response) { response.set_content("ok", "text/plain"); });
    server.start();
    RawPeer silent([](RawPeer::Connection& c) { c.readRequestHead(), c.waitForClose(); });
    int calls = 0;
    auto doomed = std::make_unique<kit::HttpClient>();
    doomed->setTimeout(30);
    doomed->send(HttpRequest::get(server.url("/ok")), [&](const HttpResult&) { ++calls; });
    doomed->send(HttpRequest::get(silent.url()), [&](const HttpResult&) { ++calls; });
    // One answer is posted and undelivered, and the other transfer still waits on the silent peer;
    // destroying the client drops both.
    ASSERT_TRUE(waitForPostedAnswer());

    doomed.reset();
    // The loop is run until quiet so that anything the destroyed client left posted would run and
    // be counted.
    ASSERT_TRUE(settle());

    EXPECT_EQ(calls, 0);
}

// What a test or a page going away does: every request ends at once, whether its answer is on the
// way to the loop or not yet there, no completion runs, and the client goes on serving new requests.
TEST_F(HttpClientTest, CancelAllRunsNoCompletionAndLeavesTheClientUsable) {
    LoopbackServer server;
    server.http.Get(
        "/ok", [&](const auto&, httplib::Response& response) { response.set_content("ok", "text/plain"); });
    server.start();
    std::atomic<bool> reached = false;
    RawPeer slow([&](RawPeer::Connection& c) { c.readRequestHead(), reached = true, c.waitForClose(); });
    client.setTimeout(30);
    int calls = 0;
    client.send(HttpRequest::get(slow.url()), [&](const HttpResult&) { ++calls; });
    ASSERT_TRUE(loop.runUntil([&] { return reached.load(); })) << "the slow peer has the request";
    client.send(HttpRequest::get(server.url("/ok")), [&](const HttpResult&) { ++calls; });
    ASSERT_TRUE(waitForPostedAnswer());
    // This request is cancelled at once, so its Cancelled completion is still pending when
    // cancelAll comes.
    client.cancel(client.send(HttpRequest::get(server.url("/ok")), [&](const HttpResult&) { ++calls; }));

    // Unlike cancel, cancelAll delivers not even Cancelled. None of the three completions runs,
    // and the slow peer's connection is closed.
    client.cancelAll();
    EXPECT_EQ(client.activity(), 0);
    ASSERT_TRUE(loop.runUntil([&] { return slow.finishedConnections() == 1; }))
        << "the slow transfer goes on";
    ASSERT_TRUE(settle());
    EXPECT_EQ(calls, 0);

    // A fresh request afterwards is sent and answered as usual.
    auto after = run(HttpRequest::get(server.url("/ok")));
    EXPECT_EQ(after.status, 200) << after.failureText;
    EXPECT_EQ(after.body, "ok");
}

// A body of `size` bytes no two neighbouring megabytes of which are alike.
std::string patterned(std::size_t size) {
    std::string body(size, '\0');
    // Values run mod 251 and rise by one more every 4096 bytes. A 64 KiB shift adds 31 × 65536 +
    // 16 ≡ 38 and a 1 MiB shift adds 31 × 1048576 + 256 ≡ 106 (mod 251), neither zero. So a block
    // written 64 KiB or 1 MiB off mismatches at every byte.
    for (std::size_t i = 0; i < size; ++i) body[i] = char((i * 31 + i / 4096) % 251);
    return body;
}

std::string fileContent(const std::filesystem::path& path) {
    // Reads the whole file in binary mode; a file that cannot be opened yields an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A body streamed into a file lands there whole and never in the result; the progress grows with
// each piece, to the announced length, and is told before the completion.
TEST_F(HttpClientTest, ABodyFileTakesTheBodyAsItComesAndProgressComesFirst) {
    const std::string body = patterned(5 << 20);
    LoopbackServer server;
    server.http.Get("/big", [&](const auto&, httplib::Response& response) {
        // The provider hands out at most 64 KiB per call, so the 5 MiB body arrives in many pieces
        // and progress is told many times.
        response.set_content_provider(body.size(), "application/octet-stream",
                                      [&](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                          return sink.write(body.data() + offset,
                                                            std::min<std::size_t>(length, 64 << 10));
                                      });
    });
    server.start();
    qbtest::TempFolder folder;
    auto request = HttpRequest::get(server.url("/big"));
    request.bodyFile = (folder / "body.bin").string();
    std::vector<std::pair<std::int64_t, std::int64_t>> progress;
    std::optional<HttpResult> result;
    std::size_t progressBeforeEnd = 0;
    client.send(
        request,
        [&](const HttpResult& r) {
            result = r;
            // Notes how much progress had been told when the completion ran; it must equal the
            // final count, so no progress follows the completion.
            progressBeforeEnd = progress.size();
        },
        [&](std::int64_t received, std::int64_t expected) { progress.emplace_back(received, expected); });
    ASSERT_TRUE(loop.runUntil([&] { return result.has_value(); }, 10));
    ASSERT_TRUE(settle());

    ASSERT_TRUE(result->isAnswer()) << result->failureText;
    EXPECT_EQ(result->status, 200);
    EXPECT_TRUE(result->body.empty());
    // Comparing with == inside EXPECT_TRUE keeps gtest from printing both 5 MiB strings on a
    // mismatch.
    EXPECT_TRUE(fileContent(folder / "body.bin") == body) << "the file holds something else";
    ASSERT_GT(progress.size(), 2u);
    EXPECT_EQ(progressBeforeEnd, progress.size()) << "progress after the completion";
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i].first, progress[i - 1].first);
    // The last progress is (received, expected), both equal to the body size, which was the
    // announced length.
    EXPECT_EQ(progress.back(), std::make_pair(std::int64_t(body.size()), std::int64_t(body.size())));
}

// A body file that cannot be written ends the request with its reason; one cancelled on the way is
// removed, and no progress of it is told after the cancel.
TEST_F(HttpClientTest, ABodyFileIsWrittenOrTheRequestEndsAndACancelRemovesIt) {
    qbtest::TempFolder folder;
    LoopbackServer server;
    server.http.Get(
        "/ok", [](const auto&, httplib::Response& response) { response.set_content("ok", "text/plain"); });
    server.start();
    auto unwritable = HttpRequest::get(server.url("/ok"));
    // The folder "missing" is never created, so the file cannot be opened, and the failure text
    // must name the path.
    unwritable.bodyFile = (folder / "missing/body.bin").string();
    auto failed = run(unwritable);
    EXPECT_EQ(failed.failure, HttpFailure::Other);
    EXPECT_NE(failed.failureText.find(unwritable.bodyFile), std::string::npos) << failed.failureText;

    std::atomic<bool> sentPart = false;
    RawPeer peer([&](RawPeer::Connection& c) {
        c.readRequestHead();
        // Announces 1,000,000 bytes but sends 1000 and waits, keeping the transfer open with part
        // of the body on disk.
        c.send("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n" + std::string(1000, 'p'));
        sentPart = true;
        c.waitForClose();
    });
    client.setTimeout(30);
    auto request = HttpRequest::get(peer.url());
    request.bodyFile = (folder / "part.bin").string();
    int progressCalls = 0;
    std::vector<HttpFailure> ends;
    auto id = client.send(
        request, [&](const HttpResult& r) { ends.push_back(r.failure); },
        [&](std::int64_t, std::int64_t) { ++progressCalls; });
    ASSERT_TRUE(loop.runUntil([&] { return progressCalls > 0; }, 10)) << "the part has come";
    EXPECT_TRUE(std::filesystem::exists(request.bodyFile));
    client.cancel(id);
    // Progress counted right after the cancel; settling must not add to it.
    int toldBeforeCancel = progressCalls;
    ASSERT_TRUE(settle());
    // The partial file must disappear within 2 s of running the loop.
    EXPECT_TRUE(loop.runUntil([&] { return !std::filesystem::exists(request.bodyFile); }, 2))
        << "the part stays";
    EXPECT_EQ(ends, std::vector<HttpFailure>{HttpFailure::Cancelled});
    EXPECT_EQ(progressCalls, toldBeforeCancel);
}

// A responder stands in for the network: it is shown the request as sent, its answer comes as a
// network answer does (later, on the loop, under the request's id), a cancel still wins over it,
// and once it is gone requests go out again.
TEST_F(HttpClientTest, AResponderAnswersInPlaceOfTheNetwork) {
    std::vector<std::string> asked;
    // The responder sees each request as sent and returns an answer; the request id and the
    // delivery on the loop are left to the client.
    client.setResponder([&](const HttpRequest& request) {
        asked.push_back(request.url + " " + request.form.at(0).second);
        HttpResult answer;
        answer.status = 201;
        answer.body = "answered";
        return answer;
    });
    std::vector<HttpResult> results;
    auto keep = [&](const HttpResult& r) { results.push_back(r); };
    // .invalid is a reserved name that never resolves, so reaching the network here would fail.
    auto answered = client.send(HttpRequest::postForm("http://peer.invalid/a", {{"k", "1"}}), keep);
    // The cancelled request is still shown to the responder, as asked records, yet its completion
    // reports Cancelled.
    client.cancel(client.send(HttpRequest::postForm("http://peer.invalid/b", {{"k", "2"}}), keep));
    EXPECT_TRUE(results.empty());
    ASSERT_TRUE(settle());

    EXPECT_EQ(asked, (std::vector<std::string>{"http://peer.invalid/a 1", "http://peer.invalid/b 2"}));
    ASSERT_EQ(results.size(), 2u);
    // The id in the result is the one send returned, though the responder's answer never set it.
    EXPECT_EQ(results[0].request, answered);
    EXPECT_EQ(results[0].status, 201);
    EXPECT_EQ(results[0].body, "answered");
    EXPECT_EQ(results[1].failure, HttpFailure::Cancelled);

    // With the responder removed, the request goes to the network and meets the closed port, and
    // asked stays at two.
    client.setResponder(nullptr);
    std::string url;
    {
        RawPeer closed([](RawPeer::Connection&) {});
        url = closed.url();
    }
    EXPECT_EQ(run(HttpRequest::get(url)).failure, HttpFailure::Connection);
    EXPECT_EQ(asked.size(), 2u);
}

}  // namespace
