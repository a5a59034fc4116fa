/*
 * Drives an ImageLoader against a loopback HTTP server and a temporary cache folder, checking
 * where each result comes from (network, memory or disk) and what failures leave behind. Each load
 * is started on the shared main run loop, and the test then spins that loop until the callback has
 * fired. The server route counts requests in hits, so a test can prove a later result came from a
 * cache rather than the network. It answers with a 4x3 PNG, an HTML page, or a 404, depending on
 * the name after /pic/. settle drains any answers the client still has in flight, so a test can
 * check that a callback never fired, not just that it has not fired yet.
 */
#include "kit/net/ImageLoader.h"

#include <atomic>
#include <filesystem>

#include <gtest/gtest.h>

#include "kit/base/FileManager.h"
#include "kit/base/RunLoop.h"
#include "tests/kit/net/LoopbackServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Waits.h"

namespace {

using nettest::LoopbackServer;

using kit::ImageLoader;
using Source = ImageLoader::Result::Source;

std::string pngBytes(kit::Size size) {
    auto encoded = kit::Image::filled(size, kit::Color::red()).encodePNG();
    return std::string(encoded->begin(), encoded->end());
}

class ImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resetting the shared main loop here and in TearDown keeps work queued by one test from
        // running in the next.
        loop.reset();
        loop.useVirtualClock(false);
        http.setTimeout(5);
        server.http.Get(R"(/pic/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
            ++hits;
            auto name = request.matches[1].str();
            // Sends a 200 response whose body is not an image, so the loader receives bytes it
            // cannot decode.
            if (name == "text") return response.set_content("<html>not found</html>", "text/html");
            if (name == "missing") {
                response.status = 404;
                return;
            }
            response.set_content(pngBytes({4, 3}), "image/png");
        });
        server.start();
    }
    void TearDown() override { loop.reset(); }

    ImageLoader::Result load(ImageLoader& loader, const std::string& url) {
        std::optional<ImageLoader::Result> result;
        loader.load(url, [&](const ImageLoader::Result& r) { result = r; });
        EXPECT_TRUE(loop.runUntil([&] { return result.has_value(); }));
        // If the loop gives up before a result arrives, the EXPECT above records the failure and
        // an empty Result is returned so the caller can continue.
        return result.value_or(ImageLoader::Result{});
    }

    // Runs the loop until every answer of the client has been delivered.
    [[nodiscard]] bool settle() { return qbtest::runUntilQuiet(http); }

    kit::RunLoop& loop = kit::RunLoop::main();
    kit::HttpClient http;
    LoopbackServer server;
    // Atomic because the route handler updates it from the server side while the test reads it.
    std::atomic<int> hits = 0;
    qbtest::TempFolder cache{"kit-image-cache"};
    std::filesystem::path folder = cache.path();
};

TEST_F(ImageLoaderTest, LoadsFromNetworkThenMemoryThenDisk) {
    auto url = server.url("/pic/a.png");
    {
        ImageLoader loader(http, folder);
        auto first = load(loader, url);
        ASSERT_TRUE(first.ok()) << first.error;
        EXPECT_EQ(first.source, Source::Network);
        EXPECT_EQ(first.image->pixelWidth(), 4);
        EXPECT_EQ(first.bytes, pngBytes({4, 3}));
        EXPECT_TRUE(kit::FileManager::exists(loader.diskPath(url)));
        EXPECT_TRUE(loader.cachedImage(url));

        auto second = load(loader, url);
        EXPECT_TRUE(second.ok());
        EXPECT_EQ(second.source, Source::Memory);
    }
    // A new loader shares only the folder, so its empty memory cache forces the third load to the
    // disk copy; hits staying at 1 shows the network was used once.
    ImageLoader fresh(http, folder);
    auto third = load(fresh, url);
    EXPECT_TRUE(third.ok());
    EXPECT_EQ(third.source, Source::Disk);
    EXPECT_EQ(third.bytes, pngBytes({4, 3}));
    EXPECT_EQ(hits, 1);
}

TEST_F(ImageLoaderTest, FailedLoadsReportAndCacheNothing) {
    struct Case {
        std::string url;
        bool bytesKept;
    };
    ImageLoader loader(http, folder);
    // The 404 and the refused connection carry no body, but the HTML page's body is kept although
    // it failed to decode; none of them may reach disk or memory.
    for (auto& c : std::vector<Case>{{server.url("/pic/missing"), false},
                                     {server.url("/pic/text"), true},
                                     {"http://127.0.0.1:1/pic/refused.png", false}}) {
        SCOPED_TRACE(c.url);
        auto result = load(loader, c.url);
        EXPECT_FALSE(result.ok());
        EXPECT_FALSE(result.error.empty());
        EXPECT_EQ(result.bytes.empty(), !c.bytesKept);
        EXPECT_FALSE(kit::FileManager::exists(loader.diskPath(c.url)));
        EXPECT_FALSE(loader.cachedImage(c.url));
    }
}

TEST_F(ImageLoaderTest, BrokenDiskFileIsFetchedAgain) {
    ImageLoader loader(http, folder);
    auto url = server.url("/pic/b.png");
    // Puts undecodable bytes at the disk path, so the loader must treat the file as a miss, fetch
    // again and replace it.
    ASSERT_TRUE(kit::FileManager::writeAtomically(loader.diskPath(url), "truncated").ok());

    auto result = load(loader, url);

    EXPECT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.source, Source::Network);
    // The fallback keeps a failed read from matching the PNG bytes.
    EXPECT_EQ(kit::FileManager::readFile(loader.diskPath(url)).valueOr("(unreadable)"), pngBytes({4, 3}));
}

TEST_F(ImageLoaderTest, LoadsOfOneAddressShareAFetchAndCancelledOnesStaySilent) {
    ImageLoader loader(http, folder);
    auto url = server.url("/pic/c.png");
    int kept = 0, cancelled = 0;
    loader.load(url, [&](const ImageLoader::Result& r) { kept += r.ok(); });
    auto id = loader.load(url, [&](const ImageLoader::Result&) { ++cancelled; });
    loader.load(url, [&](const ImageLoader::Result& r) { kept += r.ok(); });
    // No callback runs inside load itself, so cancelling the second before the loop runs must keep
    // it from ever firing.
    EXPECT_EQ(kept, 0);
    loader.cancel(id);

    ASSERT_TRUE(loop.runUntil([&] { return kept == 2; }));
    // The kept callbacks may arrive before the cancelled one would have, so the loop is drained
    // before checking that it never fired.
    ASSERT_TRUE(settle());
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(hits, 1);
}

TEST_F(ImageLoaderTest, MemoryHitsAlsoCompleteLater) {
    ImageLoader loader(http, folder);
    auto url = server.url("/pic/d.png");
    ASSERT_TRUE(load(loader, url).ok());

    bool called = false;
    loader.load(url, [&](const ImageLoader::Result&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_TRUE(loop.runUntil([&] { return called; }));
}

TEST_F(ImageLoaderTest, ScaleComesFromTheFileNameOfTheAddress) {
    ImageLoader loader(http, folder);
    // The @2x in the file name, with the query ignored, sets scale 2, so the 4-pixel-wide PNG
    // reports a width of 2.
    auto result = load(loader, server.url("/pic/e@2x.png?v=3"));
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.image->scale(), 2);
    EXPECT_EQ(result.image->size().width, 2);
}

TEST_F(ImageLoaderTest, NothingCompletesOnceCancelledOrDestroyed) {
    int calls = 0;
    {
        ImageLoader loader(http, folder);
        auto id = loader.load(server.url("/pic/f.png"), [&](const ImageLoader::Result&) { ++calls; });
        loop.runPending();  // the fetch is under way
        loader.cancel(id);
        loader.load(server.url("/pic/g.png"), [&](const ImageLoader::Result&) { ++calls; });
        loop.runPending();
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(calls, 0);
    // Zero activity shows that cancelling the first load and destroying the loader with the second
    // left the client with no work outstanding.
    EXPECT_EQ(http.activity(), 0);
}

}  // namespace
