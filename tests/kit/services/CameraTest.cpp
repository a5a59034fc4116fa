/*
 * Tests the simulated camera services: the code reader against QR codes it makes itself, a capture
 * session that reports scripted codes or pictures after a detection delay, camera authorization,
 * and an image picker that answers with a scripted image or a cancel. The fixture resets the
 * static state of CaptureSession and ImagePickerController before and after each test, so scripts
 * and statuses don't leak from one test into the next. Time moves only through the fixture's
 * advance, which is what lets delayed reports be checked as not yet arrived.
 */
#include <optional>

#include "kit/gfx/Canvas.h"
#include "kit/services/CaptureSession.h"
#include "kit/services/CodeReader.h"
#include "kit/services/ImagePickerController.h"
#include "kit/ui/Window.h"
#include "tests/kit/services/ServicesFixture.h"

using namespace kit;

namespace {

class CameraTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        CaptureSession::reset();
        ImagePickerController::reset();
    }
    void TearDown() override {
        CaptureSession::reset();
        ImagePickerController::reset();
        ServicesFixture::TearDown();
    }
};

// A URL with a JSON query, used both for the round trip and for the region test.
const std::string kShopCode = R"(http://qb.example/shop?{"type_id":1,"shop_id":"88"})";

}  // namespace

// Each text, the non-ASCII ones included, must read back exactly once and unchanged; asking only
// for EAN13 finds nothing in a QR code, and a blank white image yields nothing.
TEST_F(CameraTest, ReadsTheQRCodeItDrew) {
    for (const std::string& text :
         {kShopCode, std::string("http://qb.example/download?你好"), std::string("“优惠券”")}) {
        auto code = CodeReader::makeQRCode(text, 240);
        ASSERT_TRUE(code) << text;
        auto readings = CodeReader::read(*code, {CodeType::QR});
        ASSERT_EQ(readings.size(), 1u) << text;
        EXPECT_EQ(readings[0].text, text);
    }
    auto qr = CodeReader::makeQRCode(kShopCode, 240);
    ASSERT_TRUE(qr);
    EXPECT_TRUE(CodeReader::read(*qr, {CodeType::EAN13}).empty()) << "only the wanted kinds";
    EXPECT_TRUE(CodeReader::read(Image::filled({50, 50}, Color::whiteColor()), {CodeType::QR}).empty());
}

TEST_F(CameraTest, ReadsOnlyWithinTheRegionAndAsThePictureShowsOverWhite) {
    auto qr = CodeReader::makeQRCode(kShopCode, 150);
    ASSERT_TRUE(qr);
    // The code printed on clear film (dark pixels opaque, the rest transparent) in the picture's
    // right half: it reads only as it shows over white.
    auto picture = Image::drawn({500, 300}, 1, [&](Canvas& canvas) {
        // Only pixels whose top byte is below 128 are painted black; drawn at offset (300, 75),
        // the 150-point code spans x 300 to 450, wholly within the right half.
        for (int y = 0; y < qr->pixelHeight(); ++y)
            for (int x = 0; x < qr->pixelWidth(); ++x)
                if (qr->pixel(x, y) >> 24 < 128) canvas.fillRect({300.0 + x, 75.0 + y, 1, 1}, Color::black());
    });
    struct Case {
        std::optional<Rect> region;
        bool found;
    };
    // The whole picture and its right half (x 250 to 500) hold the code; the left half misses it,
    // and a region at x 600 lies outside the 500-wide picture.
    const Case cases[] = {{std::nullopt, true},
                          {Rect{250, 0, 250, 300}, true},
                          {Rect{0, 0, 250, 300}, false},
                          {Rect{600, 0, 50, 50}, false}};
    for (auto& [region, found] : cases) {
        auto expected =
            found ? std::vector<CodeReading>{{CodeType::QR, kShopCode}} : std::vector<CodeReading>{};
        // The region's x, or -1 for no region, names the failing case.
        EXPECT_EQ(CodeReader::read(picture, {CodeType::QR}, region), expected) << (region ? region->x() : -1);
    }
}

// A code shown before startRunning is still reported, but only after kDetectionDelay; a picture
// shown later replaces it. After stopRunning nothing arrives: neither the unwanted Code128 nor the
// pending QR.
TEST_F(CameraTest, RunningSessionReportsWhatItSeesLater) {
    CaptureSession session;
    session.setCodeTypes({CodeType::EAN13, CodeType::QR});
    std::vector<CodeReading> seen;
    session.onCodes = [&](const std::vector<CodeReading>& codes) { seen = codes; };
    CaptureSession::showCode({CodeType::QR, "before start"});
    session.startRunning();
    EXPECT_TRUE(seen.empty());
    advance(CaptureSession::kDetectionDelay);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "before start");

    CaptureSession::showPicture(*CodeReader::makeQRCode(kShopCode, 200));
    advance(CaptureSession::kDetectionDelay);
    EXPECT_EQ(seen[0].text, kShopCode);

    seen.clear();
    CaptureSession::showCode({CodeType::Code128, "not wanted"});
    CaptureSession::showCode({CodeType::QR, "after stop"});
    session.stopRunning();
    advance(1);
    EXPECT_TRUE(seen.empty());
}

// With access denied the session can be started but never reports, even with a wanted code in
// view.
TEST_F(CameraTest, DeniedCameraRunsDark) {
    CaptureSession::setAuthorizationStatus(AuthorizationStatus::Denied);
    CaptureSession session;
    session.setCodeTypes({CodeType::QR});
    int reports = 0;
    session.onCodes = [&](const auto&) { ++reports; };
    session.startRunning();
    CaptureSession::showCode({CodeType::QR, "x"});
    advance(1);
    EXPECT_EQ(reports, 0);
}

// The answer is scripted before each picker is presented; neither callback may run during
// presentation or while pending loop work runs, only once time advances. The loop runs once with
// an image and once with a cancel, and after the last dismissal cancel() must find no picker.
TEST_F(CameraTest, PickerAnswersWithTheScriptedImageOrCancel) {
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 480});
    auto root = std::make_shared<ViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    for (bool cancels : {false, true}) {
        ImagePickerController::scriptAnswer(cancels ? std::nullopt
                                                    : std::optional(Image::filled({4, 4}, Color::red())));
        auto picker = std::make_shared<ImagePickerController>();
        int picked = 0, cancelled = 0;
        picker->onFinishPicking = [&](const Image& image) {
            EXPECT_EQ(image.pixelWidth(), 4);
            ++picked;
        };
        picker->onCancel = [&] { ++cancelled; };
        root->presentViewController(picker, false);
        RunLoop::main().runPending();
        EXPECT_EQ(picked + cancelled, 0);
        advance(1);
        EXPECT_EQ(picked, cancels ? 0 : 1);
        EXPECT_EQ(cancelled, cancels ? 1 : 0);
        root->dismissViewController(false);
        advance(1);
    }
    EXPECT_FALSE(ImagePickerController::cancel()) << "no picker is up";
}
