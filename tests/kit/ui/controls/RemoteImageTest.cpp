/*
 * Tests the helper that puts a picture fetched over HTTP into an image view or a button. A
 * loopback server answers "/pic/<width>" at once and "/slow/<width>" after a real 300 ms sleep,
 * each with a PNG of that width, so the width a view shows tells which answer it got. Every
 * request goes through one ImageLoader built on the fixture's HttpClient and a temporary folder.
 * The tests run the main loop until a picture appears or all requests are done, then check the
 * placeholder, the memory cache, a reused view, a button state and a view released early.
 */
#include "kit/ui/RemoteImage.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "kit/base/RunLoop.h"
#include "tests/kit/net/LoopbackServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Waits.h"

namespace {

using kit::Image;
using kit::RemoteImage;

// Pictures told apart by their width: "/pic/<width>"; "/slow/<width>" answers after 300 ms.
std::string pngOfWidth(int width) {
    // One pixel high, so only the width differs between answers; the PNG bytes are copied into a
    // string to serve as the response body.
    auto encoded = Image::filled({double(width), 1}, kit::Color::red()).encodePNG();
    return std::string(encoded->begin(), encoded->end());
}

class RemoteImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        loop.reset();
        // The loop runs on real time because the slow route's delay is real time.
        loop.useVirtualClock(false);
        // In the raw-string pattern, matches[1] is the route kind and matches[2] is the digits of
        // the width.
        server.http.Get(R"(/(pic|slow)/(\d+))",
                        [](const httplib::Request& request, httplib::Response& response) {
                            if (request.matches[1] == "slow")
                                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                            response.set_content(pngOfWidth(std::stoi(request.matches[2])), "image/png");
                        });
        server.start();
    }
    void TearDown() override { loop.reset(); }
    double width(const kit::ImageView& view) const { return view.image().size().width; }
    // Runs the loop until every picture asked for has come or failed.
    [[nodiscard]] bool settle() { return qbtest::runUntilQuiet(http); }

    kit::RunLoop& loop = kit::RunLoop::main();
    kit::HttpClient http;
    nettest::LoopbackServer server;
    qbtest::TempFolder folder{"kit-remote-image"};
    // Declared after http and folder because it is built from them, and members are initialised in
    // declaration order.
    kit::ImageLoader loader{http, folder.path()};
    // A width of 99 is never asked of the server, so a view 99 wide is showing the placeholder.
    Image placeholder = Image::filled({99, 1}, kit::Color::gray());
};

TEST_F(RemoteImageTest, PlaceholderUntilLoadedThenAtOnceFromMemory) {
    auto view = std::make_shared<kit::ImageView>();
    RemoteImage::setImage(view, server.url("/pic/5"), placeholder, loader);
    // The placeholder is in place before the loop has run at all.
    EXPECT_EQ(width(*view), 99);
    EXPECT_TRUE(loop.runUntil([&] { return width(*view) == 5; }));

    auto other = std::make_shared<kit::ImageView>();
    RemoteImage::setImage(other, server.url("/pic/5"), placeholder, loader);
    // No loop run happens between the call and this check, so the picture must come from memory
    // synchronously.
    EXPECT_EQ(width(*other), 5) << "known pictures show without a placeholder flash";
}

TEST_F(RemoteImageTest, AReusedViewNeverShowsThePictureAskedForBefore) {
    auto row = std::make_shared<kit::ImageView>();
    RemoteImage::setImage(row, server.url("/pic/7"), placeholder, loader);
    ASSERT_TRUE(loop.runUntil([&] { return width(*row) == 7; }));

    struct Case {
        const char* what;
        std::string second;
        double shown;  // after everything has arrived
    };
    const std::vector<Case> cases = {
        {"slow first, quick second", server.url("/pic/3"), 3},
        {"slow first, no address second", "", 0},
    };
    for (const auto& [what, second, shown] : cases) {
        // The slow request is still in flight when the row is given its second address just below.
        RemoteImage::setImage(row, server.url("/slow/8"), placeholder, loader);
        EXPECT_EQ(width(*row), 99) << what << ": the previous row's picture goes at once";
        // In the second case both address and placeholder are empty, so the row should end up with
        // an empty image of width 0 and not the slow 8.
        RemoteImage::setImage(row, second, {}, loader);
        ASSERT_TRUE(settle());
        EXPECT_EQ(width(*row), shown) << what;
        // Clears anything this case cached, /slow/8 included, so the next case's first setImage
        // shows the placeholder again.
        loader.memoryCache().clear();
    }
}

TEST_F(RemoteImageTest, ButtonsGetThePictureOfTheirState) {
    auto button = std::make_shared<kit::Button>();
    // Only the image for the Normal state is set.
    RemoteImage::setImage(button, server.url("/pic/4"), kit::ControlState::Normal, placeholder, loader);
    EXPECT_EQ(button->imageForState(kit::ControlState::Normal).size().width, 99);
    EXPECT_TRUE(
        loop.runUntil([&] { return button->imageForState(kit::ControlState::Normal).size().width == 4; }));
}

TEST_F(RemoteImageTest, AViewGoneBeforeItsPictureIsLeftAlone) {
    auto view = std::make_shared<kit::ImageView>();
    RemoteImage::setImage(view, server.url("/slow/6"), placeholder, loader);
    // The last reference is dropped while the slow answer is still on its way.
    view.reset();
    ASSERT_TRUE(settle());
    SUCCEED() << "the completion found no view and did nothing";
}

}  // namespace
