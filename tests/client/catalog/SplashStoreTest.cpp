/*
 * Tests how SplashStore keeps one picture per place: place 1 fills the Png slot and place 2 the
 * Gif slot, each slot holding the address under its UserDefaults key and the downloaded bytes in a
 * file named by that key. The fixture serves the pictures from a loopback server, and settle()
 * waits for the downloads to end before the checks. The tests cover a slot emptied by the other
 * place, a repeated address that is not fetched again, failed downloads, and downloads overtaken
 * by a later call or by clear().
 */
#include "client/catalog/SplashStore.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "client/ui/File.h"
#include "kit/base/FileManager.h"
#include "kit/base/UserDefaults.h"
#include "tests/client/ClientTest.h"
#include "tests/kit/net/LoopbackServer.h"

namespace qb {
namespace {

using Slot = SplashStore::Slot;

// "/ok/<name>" answers its name as the picture's bytes, "/slow/<name>" after 300 ms, "/bad" fails.
class SplashStoreTest : public ClientTest {
protected:
    SplashStoreTest() {
        // Group 1 picks how the server answers and group 2 is the name it echoes back, so
        // "/ok/gif1" answers the bytes "gif1".
        server.http.Get(R"(/(ok|slow|bad)/?(.*))",
                        [](const httplib::Request& request, httplib::Response& response) {
                            if (request.matches[1] == "bad") {
                                response.status = 500;
                                return;
                            }
                            if (request.matches[1] == "slow")
                                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                            response.set_content(request.matches[2].str(), "image/png");
                        });
        server.start();
    }
    static std::string key(Slot slot) {
        return kit::UserDefaults::standard().stringForKey(SplashStore::keyOf(slot));
    }
    static std::string file(Slot slot) {
        // Uses fold type 0 of the slot's key, the file the store writes.
        auto bytes =
            kit::FileManager::readFile(File::path(File::pathWithFoldType(SplashStore::keyOf(slot), 0)));
        // "(none)" marks a file that cannot be read, which an empty picture can never be mistaken
        // for.
        return bytes.valueOr("(none)");
    }
    void settle() {
        // Advancing the app by 0.1 after the requests end gives the store's follow-up work its
        // turn before the checks.
        ASSERT_TRUE(app.waitForRequests());
        app.advance(0.1);
    }

    nettest::LoopbackServer server;
    SplashStore store;
};

TEST_F(SplashStoreTest, EachPlaceFillsItsSlotAndEmptiesTheOther) {
    store.store(2, server.url("/ok/gif1"));
    settle();
    EXPECT_EQ(key(Slot::Gif), server.url("/ok/gif1"));
    EXPECT_EQ(file(Slot::Gif), "gif1");
    store.store(1, server.url("/ok/png1"));
    // Checked before settle(), so the Gif slot must be emptied as soon as store() is called.
    EXPECT_EQ(key(Slot::Gif), "") << "emptied before the download starts";
    EXPECT_EQ(file(Slot::Gif), "(none)");
    settle();
    EXPECT_EQ(file(Slot::Png), "png1");
    store.store(1, server.url("/ok/png1"));
    // No request in flight shows that a slot already holding an address does not fetch it again.
    EXPECT_EQ(kit::HttpClient::shared().activity(), 0) << "the slot holds that address already";
    store.clear();
    EXPECT_EQ(key(Slot::Png), "");
    EXPECT_EQ(file(Slot::Png), "(none)");
    store.store(3, server.url("/ok/x"));
    settle();
    EXPECT_EQ(key(Slot::Png) + key(Slot::Gif), "") << "no slot for another place";
}

TEST_F(SplashStoreTest, AFailedDownloadStoresNothingAndTheNextListTriesAgain) {
    store.store(1, server.url("/bad"));
    settle();
    EXPECT_EQ(key(Slot::Png), "");
    EXPECT_EQ(file(Slot::Png), "(none)");
    store.store(1, server.url("/ok/png2"));
    settle();
    EXPECT_EQ(key(Slot::Png), server.url("/ok/png2"));
}

TEST_F(SplashStoreTest, OverlappingDownloadsLeaveFileAndKeyOfTheLatestList) {
    store.store(1, server.url("/slow/old"));
    // "old" is sent first but finishes last, so the store must ignore a download that a later call
    // has replaced.
    store.store(1, server.url("/ok/new"));
    settle();
    EXPECT_EQ(key(Slot::Png), server.url("/ok/new"));
    EXPECT_EQ(file(Slot::Png), "new") << "the slow, stale download came last and changed nothing";

    store.store(2, server.url("/slow/gif"));
    // clear() runs while the Gif download is still pending, and that download must not refill the
    // slot.
    store.clear();
    settle();
    EXPECT_EQ(key(Slot::Gif), "");
    EXPECT_EQ(file(Slot::Gif), "(none)") << "a slot a later list emptied stays empty";
}

}  // namespace
}  // namespace qb
