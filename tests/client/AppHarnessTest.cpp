#include "tests/support/AppHarness.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include <gtest/gtest.h>

#include "kit/gfx/Image.h"
#include "kit/net/HttpClient.h"
#include "kit/net/ImageLoader.h"
#include "tests/kit/net/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;

// "/held.png" answers a picture once the test opens the gate; asks that came before wait for it.
class HeldPicture {
public:
    HeldPicture() {
        server.http.Get("/held.png", [this](const httplib::Request&, httplib::Response& response) {
            ++asked;
            std::unique_lock lock(mutex_);
            opened_.wait(lock, [this] { return open_; });
            auto encoded = kit::Image::filled({2, 2}, kit::Color::red()).encodePNG();
            response.set_content(std::string(encoded->begin(), encoded->end()), "image/png");
        });
        server.start();
    }
    ~HeldPicture() { open(); }

    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }
    std::string url() const { return server.url("/held.png"); }

    std::atomic<int> asked = 0;

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
    nettest::LoopbackServer server;  // last: stops before the gate goes
};

// A test that ends while the app waits for answers leaves nothing behind: no late answer reaches the
// next test of the process, and a picture the shared loader was fetching is fetched anew.
TEST(AppHarnessTest, RequestsInFlightEndWithTheirTest) {
    HeldPicture picture;
    int lateCalls = 0;
    {
        qbtest::AppHarness first;
        first.server().script("public/city_list", demo::ScriptedAnswer::delayedBy(60s));
        kit::HttpClient::shared().send(
            kit::HttpRequest::postForm(first.serverAddress() + "/rest_2/public/city_list", {}),
            [&](const kit::HttpResult&) { ++lateCalls; });
        kit::ImageLoader::shared().load(picture.url(), [&](const kit::ImageLoader::Result&) { ++lateCalls; });
        ASSERT_TRUE(first.runUntil([&] { return !first.server().requests().empty() && picture.asked == 1; }))
            << "both requests are held by their servers";
    }

    qbtest::AppHarness next;
    EXPECT_EQ(kit::HttpClient::shared().activity(), 0) << "nothing left running";
    picture.open();
    std::optional<bool> loaded;
    kit::ImageLoader::shared().load(picture.url(),
                                    [&](const kit::ImageLoader::Result& r) { loaded = r.ok(); });
    ASSERT_TRUE(next.runUntil([&] { return loaded.has_value(); })) << "the picture is fetched anew";
    EXPECT_TRUE(*loaded);
    ASSERT_TRUE(next.waitForRequests());
    next.advance(1);
    EXPECT_EQ(lateCalls, 0);
}

}  // namespace
