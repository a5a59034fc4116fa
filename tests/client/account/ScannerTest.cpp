/*
 * Checks the scanner page on its own, pushed over a plain page in a window of a chosen screen
 * size. The Scanner fixture sets the device screen before building the window and stack, so every
 * layout sees that size. It registers both under the keys "window" and "TabBarController" and
 * records every result handed to the delegate. Codes reach the page in one of two ways. showCode
 * hands a reading over directly; showPicture supplies a camera frame that must be read through the
 * region of interest. SmallPhoneScanner repeats the set-up on a 320×568 screen, where the geometry
 * checks run.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/account/ScanningViewController.h"
#include "client/data/NotificationNames.h"
#include "kit/base/Device.h"
#include "kit/base/NotificationCenter.h"
#include "kit/services/CaptureSession.h"
#include "kit/services/CodeReader.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "tests/client/ClientTest.h"

namespace qb {
namespace {

// Hears what the scanner hands on.
class HeardCodes : public ScannDelegate {
public:
    // Kept in delivery order, so a second delivery shows up as a second entry.
    void didScanWithResult(const std::string& result) override { results.push_back(result); }
    std::vector<std::string> results;
};

// The scanner pushed over a page on a phone of the given size.
class Scanner : public ClientTest {
protected:
    // Advancing 0.01 s lets the push and the page's appearance run, which starts the line timer
    // and the camera.
    explicit Scanner(kit::Size screen = {375, 667}) {
        kit::Device::current().setScreenSize({screen.width, screen.height});
        window = std::make_shared<kit::Window>(kit::Rect{{0, 0}, screen});
        window->setRootViewController(stack);
        window->makeKeyAndVisible();
        WeakDictionary::addObject(window, "window");
        WeakDictionary::addObject(stack, "TabBarController");
        scanner->setDelegate(heard);
        stack->pushViewController(scanner, false);
        app.advance(0.01);
    }
    // Restores the device so later tests see the default screen.
    ~Scanner() override { kit::Device::current().reset(); }

    bool isOpen() const { return stack->topViewController() == scanner; }
    // Shows the camera a code and gives it time to be read and the page to close.
    void show(kit::CodeReading code) {
        kit::CaptureSession::showCode(std::move(code));
        app.advance(1);
    }
    // A camera frame of the view's size (2 px a point) with a QR code of `text` at `place` (points).
    kit::Image frameWithCode(const std::string& text, kit::Rect place) {
        // EXPECT rather than ASSERT because the helper returns a value; a failed make is still
        // reported.
        auto code = kit::CodeReader::makeQRCode(text, 300);
        EXPECT_TRUE(code);
        auto size = scanner->view()->bounds().size;
        return kit::CaptureSession::frameHolding(
            *code, {size.width * 2, size.height * 2},
            {place.x() * 2, place.y() * 2, place.width() * 2, place.height() * 2});
    }

    std::shared_ptr<kit::Window> window;
    std::shared_ptr<kit::NavigationController> stack =
        std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
    std::shared_ptr<ScanningViewController> scanner = std::make_shared<ScanningViewController>();
    std::shared_ptr<HeardCodes> heard = std::make_shared<HeardCodes>();
};

class SmallPhoneScanner : public Scanner {
protected:
    SmallPhoneScanner() : Scanner({320, 568}) {}
};

TEST_F(SmallPhoneScanner, TheLineRunsDownTheBoxAndTurnsBackAfter90Ticks) {
    // The 190-point box is centred: (320 − 190) / 2 = 65 across and (568 − 190) / 2 = 189 down.
    // The line is 5 points narrower on each side, 180 wide at x = 70.
    EXPECT_EQ(scanner->imageView()->frame(), kit::Rect(65, 189, 190, 190));
    auto line = scanner->line()->frame();
    EXPECT_EQ(line.width(), 180);
    EXPECT_EQ(line.height(), 1);
    EXPECT_EQ(line.x(), 70);
    double start = scanner->num();
    // Ninety ticks take 1.8 s, and the ticks already counted at start are subtracted so the clock
    // lands just past the 90th.
    app.advance(1.8 + 0.01 - start * ScanningViewController::kLineInterval);  // just past the 90th tick
    EXPECT_EQ(scanner->num(), 90);
    EXPECT_TRUE(scanner->upOrdown()) << "at the bottom it turns back";
    EXPECT_DOUBLE_EQ(scanner->line()->frame().y(), 189 + 5 + 180);
    // Ninety more ticks bring the count back to 0 and the line back to the top, heading down
    // again.
    app.advance(ScanningViewController::kLineInterval * 90);
    EXPECT_EQ(scanner->num(), 0);
    EXPECT_FALSE(scanner->upOrdown());
    EXPECT_DOUBLE_EQ(scanner->line()->frame().y(), 189 + 5);
}

// The capture region uses turned axes. x and width come from the 568-point height, y and height
// from the 320-point width. With a centred 190-point box: x = 189 / 568, y = 65 / 320, width = 190
// / 568, height = 190 / 320.
TEST_F(SmallPhoneScanner, TheRegionOfInterestIsTheBoxOnTurnedAxes) {
    kit::Rect roi = scanner->session()->rectOfInterest();
    EXPECT_DOUBLE_EQ(roi.x(), (568 - 190) / 2.0 / 568);
    EXPECT_DOUBLE_EQ(roi.y(), (320 - 190) / 2.0 / 320);
    EXPECT_DOUBLE_EQ(roi.width(), 190.0 / 568);
    EXPECT_DOUBLE_EQ(roi.height(), 190.0 / 320);
    // The centred position counts, not where the box stands.
    EXPECT_EQ(scanner->rectOfInterestByScanViewRect({0, 0, 190, 190}), roi);
    // Dimmed frame: four panels around the box, and the hint below it.
    ASSERT_EQ(scanner->overViews().size(), 5u);
    // Top panel above the box, 189 high.
    EXPECT_EQ(scanner->overViews()[0]->frame(), kit::Rect(0, 0, 320, 189));
    // Left panel beside the box, 65 wide.
    EXPECT_EQ(scanner->overViews()[1]->frame(), kit::Rect(0, 189, 65, 190));
    // Bottom panel from 379 = 189 + 190 to the foot of the screen.
    EXPECT_EQ(scanner->overViews()[2]->frame(), kit::Rect(0, 379, 320, 189));
    // Right panel from 255 = 65 + 190.
    EXPECT_EQ(scanner->overViews()[3]->frame(), kit::Rect(255, 189, 65, 190));
    // The hint starts 10 points below the box, 15 in from each side: 320 − 30 = 290 wide.
    EXPECT_EQ(scanner->overViews()[4]->frame(), kit::Rect(15, 389, 290, 25));
}

// The first frame puts the code well outside the box, the second inset 20 inside it. Only the
// second is read, closing the page and handing over just "y".
TEST_F(Scanner, ReadsOnlyWhatTheBoxShows) {
    auto box = scanner->imageView()->frame();
    kit::CaptureSession::showPicture(frameWithCode("http://qb.example/outside?x", {5, 70, 100, 100}));
    app.advance(1);
    EXPECT_TRUE(isOpen()) << "a code outside the box is not read";
    kit::CaptureSession::showPicture(frameWithCode("http://qb.example/inside?y", box.insetBy(20, 20)));
    app.advance(1);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(heard->results, std::vector<std::string>{"y"});
}

// The text is handed over only if it holds exactly one '?': "?" alone hands an empty string, while
// no '?' or two hand nothing. The code type plays no part, as the Code128 case shows. Every code,
// handed over or not, closes the scanner and stops its timer and camera.
TEST_F(Scanner, HandsOnThePartAfterASingleQuestionMark) {
    struct Case {
        kit::CodeReading code;
        std::vector<std::string> handed;
    };
    const std::vector<Case> cases = {
        {{kit::CodeType::QR, R"(http://qb.example/s?{"type_id":1,"shop_id":"25"})"},
         {R"({"type_id":1,"shop_id":"25"})"}},
        {{kit::CodeType::QR, "?"}, {""}},
        {{kit::CodeType::QR, "http://qb.example/s"}, {}},
        {{kit::CodeType::QR, "a?b?c"}, {}},
        {{kit::CodeType::EAN13, "6901234567892"}, {}},
        {{kit::CodeType::Code128, "x?y"}, {"y"}},
    };
    for (const auto& c : cases) {
        heard->results.clear();
        // A case that closed the scanner leaves the next one needing a fresh page pushed with the
        // same delegate.
        if (!isOpen()) {
            scanner = std::make_shared<ScanningViewController>();
            scanner->setDelegate(heard);
            stack->pushViewController(scanner, false);
            app.advance(0.01);
        }
        show(c.code);
        EXPECT_FALSE(isOpen()) << c.code.text << ": any code closes the scanner";
        EXPECT_FALSE(scanner->isTimerRunning()) << c.code.text;
        EXPECT_FALSE(scanner->session()->isRunning()) << c.code.text;
        EXPECT_EQ(heard->results, c.handed) << c.code.text;
    }
}

// Two deliveries arrive before the clock runs. Only the first is handed over, and the stack is
// popped once, so the page beneath stays.
TEST_F(Scanner, OnlyTheFirstDeliveryActs) {
    scanner->captureOutput({{kit::CodeType::QR, "a?first"}});
    scanner->captureOutput({{kit::CodeType::QR, "a?second"}});
    app.advance(1);
    EXPECT_EQ(heard->results, std::vector<std::string>{"first"});
    EXPECT_EQ(stack->viewControllers().size(), 1u) << "popped once, the page below stays";
}

// The home-page notification closes the scanner and stops both the timer and the camera. A code
// shown afterwards reaches no delegate.
TEST_F(Scanner, ReturningHomeStopsTimerAndCamera) {
    ASSERT_TRUE(scanner->isTimerRunning());
    ASSERT_TRUE(scanner->session()->isFilming());
    kit::NotificationCenter::defaultCenter().post(HomePageAsked{});
    app.advance(1);
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(scanner->isTimerRunning());
    EXPECT_FALSE(scanner->session()->isRunning());
    show({kit::CodeType::QR, "late?x"});
    EXPECT_TRUE(heard->results.empty());
}

// Covering the page stops the camera, and uncovering it restarts it. The subviews stay the same:
// one preview at the back with Resize gravity, the five overlay views, and codes still read.
TEST_F(Scanner, AppearingAgainAddsNoSecondOverlayOrPreview) {
    auto countPreviews = [&] {
        int previews = 0;
        for (auto& view : scanner->view()->subviews())
            previews += std::dynamic_pointer_cast<kit::CapturePreviewView>(view) != nullptr;
        return previews;
    };
    std::size_t views = scanner->view()->subviews().size();
    stack->pushViewController(std::make_shared<kit::ViewController>(), false);
    app.advance(0.5);
    EXPECT_FALSE(scanner->session()->isRunning()) << "covered: the camera rests";
    stack->popViewController(false);
    app.advance(0.5);
    EXPECT_EQ(countPreviews(), 1);
    EXPECT_EQ(scanner->view()->subviews().size(), views);
    EXPECT_EQ(scanner->overViews().size(), 5u);
    EXPECT_TRUE(scanner->session()->isFilming());
    EXPECT_EQ(scanner->view()->subviews().front(), scanner->preview()) << "the preview stays at the back";
    EXPECT_EQ(scanner->preview()->videoGravity(), kit::CapturePreviewView::VideoGravity::Resize);
    show({kit::CodeType::QR, "again?z"});
    EXPECT_EQ(heard->results, std::vector<std::string>{"z"});
}

// A fresh capture session set to answer Denied leaves the new page not filming. A code shown then
// is neither read nor closes it, and back() is the way out, which also stops the timer.
TEST_F(Scanner, ARefusedCameraStaysDarkUntilBack) {
    stack->popViewController(false);
    kit::CaptureSession::reset();
    kit::CaptureSession::setUserAnswer(kit::AuthorizationStatus::Denied);
    scanner = std::make_shared<ScanningViewController>();
    scanner->setDelegate(heard);
    stack->pushViewController(scanner, false);
    app.advance(0.5);
    EXPECT_EQ(kit::CaptureSession::authorizationStatus(), kit::AuthorizationStatus::Denied);
    EXPECT_FALSE(scanner->session()->isFilming());
    show({kit::CodeType::QR, "dark?x"});
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(heard->results.empty());
    scanner->back();
    app.advance(1);
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(scanner->isTimerRunning());
}

}  // namespace
}  // namespace qb
