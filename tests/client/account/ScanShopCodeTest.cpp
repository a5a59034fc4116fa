/*
 * Runs the whole scan of a printed shop code, starting from the home page. The qrencode
 * command-line tool draws the code. frame() places it in a 2×-scale camera picture that is fed to
 * the capture session. A code held outside the scanner's box is ignored. One held inside it adds
 * the shop to favourites, posts ShopFavourited, closes the scanner and opens that shop. The test
 * is skipped when qrencode cannot run.
 */
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "client/account/ScanningViewController.h"
#include "client/catalog/ShopBroadcasts.h"
#include "client/catalog/ShopDetailController.h"
#include "kit/services/CaptureSession.h"
#include "server/ScriptedAnswer.h"
#include "tests/client/catalog/HomePageFixture.h"

namespace qb {
namespace {

// The part after the single '?' is the JSON the scanner passes on; its shop_id "25" is what the
// checks expect.
const std::string kShopCode = R"(http://qb.example/download?{"type_id":1,"shop_id":"25"})";

// The customer opens the scanner from the home page and holds a printed shop code up to the camera.
class ScanShopCode : public HomePageChain {
protected:
    // The customer is logged in and the favourite request is scripted to succeed before any scan.
    // Favourite notifications are counted from then on.
    ScanShopCode() {
        logIn();
        start();
        kit::NotificationCenter::defaultCenter().addObserver<ShopFavourited>(
            observer, [this](const ShopFavourited&) { ++favourites; });
        app.server().script("shop/favorite_add", demo::ScriptedAnswer::withEnvelope(0, {{"msg", "ok"}}));
    }

    // The code as the qrencode tool prints it; nothing when the tool is missing.
    std::optional<kit::Image> printedCode() {
        auto file = app.home() / "code.png";
        // A module size of 6 and a margin of 4 give a code big enough to read once it is shrunk
        // into the box. The path and the text are single-quoted for the shell.
        std::string command = "qrencode -s 6 -m 4 -o '" + file.string() + "' '" + kShopCode + "'";
        // A non-zero status, including a missing tool, yields no image, so the test skips instead
        // of failing.
        if (std::system(command.c_str()) != 0) return std::nullopt;
        return kit::Image::fromFile(file.string());
    }
    std::shared_ptr<ScanningViewController> openScanner() {
        home->toScanVC();
        app.advance(0.5);
        return std::dynamic_pointer_cast<ScanningViewController>(shell->topViewController());
    }
    // The camera's frame (2 px a point) with the code held at `place` (points).
    static kit::Image frame(const kit::Image& code, kit::Rect place) {
        // 750×1334 pixels is the 375×667-point screen at 2 pixels a point, so the place is doubled
        // to match.
        return kit::CaptureSession::frameHolding(
            code, {750, 1334}, {place.x() * 2, place.y() * 2, place.width() * 2, place.height() * 2});
    }

    int favourites = 0;
};

TEST_F(ScanShopCode, ACodeInTheBoxMakesTheShopAFavouriteAndOpensIt) {
    auto code = printedCode();
    if (!code) GTEST_SKIP() << "qrencode is not installed (scripts/install-deps)";
    auto scanner = openScanner();
    ASSERT_TRUE(scanner);

    // A 120-point code at (10, 80) lies outside the box, so nothing may be read during the
    // following second.
    kit::CaptureSession::showPicture(frame(*code, {10, 80, 120, 120}));
    app.advance(1);
    EXPECT_EQ(shell->topViewController(), scanner) << "outside the box it is not read";
    EXPECT_TRUE(app.server().requestsTo("shop/favorite_add").empty());

    // Inset by 15 on each side keeps the whole code inside the box.
    kit::CaptureSession::showPicture(frame(*code, scanner->imageView()->frame().insetBy(15, 15)));
    settle();
    auto added = app.server().requestsTo("shop/favorite_add");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].field("shop_id"), "25");
    EXPECT_EQ(favourites, 1);
    auto shop = std::dynamic_pointer_cast<ShopDetailController>(shell->topViewController());
    ASSERT_TRUE(shop) << "the scanner closed and the shop opened";
    EXPECT_EQ(shop->shopId(), "25");
    EXPECT_FALSE(scanner->isTimerRunning());
    EXPECT_FALSE(scanner->session()->isRunning());
}

}  // namespace
}  // namespace qb
