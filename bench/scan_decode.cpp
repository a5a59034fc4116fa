// Reading a QR code from one 750 x 1334 camera frame (the phone screen at 2x, the code held in the
// scanner's box): within the region of interest the scanner page gives its capture session, and over
// the whole frame, in turns. The counter ratio_to_whole is the region's time over the whole frame's;
// region_share is the region's part of the frame's pixels.

#include <memory>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/AppScreen.h"
#include "client/account/ScanningViewController.h"
#include "kit/services/CaptureSession.h"
#include "kit/services/CodeReader.h"
#include "kit/ui/NavigationController.h"

using namespace qb;

namespace {

const std::string kShopCode = R"(http://qb.example/download?{"type_id":1,"shop_id":"25"})";
constexpr int kCodePixels = 300;

// The scanner page open on the phone screen, its camera running, a shop code held in its box.
struct ScanScreen {
    std::shared_ptr<kit::Window> window =
        std::make_shared<kit::Window>(kit::Rect{{0, 0}, qbbench::kScreenSize});
    std::shared_ptr<kit::NavigationController> stack =
        std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
    std::shared_ptr<ScanningViewController> scanner = std::make_shared<ScanningViewController>();
    kit::Image frame;
    kit::Rect region;

    // Answers whether the page set up its camera and the code could be drawn.
    [[nodiscard]] bool open() {
        qbbench::usePhoneScreen();
        qbbench::showAsTabShell(*window, stack);
        stack->pushViewController(scanner, false);
        qbbench::letAnimationsEnd();
        auto code = kit::CodeReader::makeQRCode(kShopCode, kCodePixels);
        if (!code || !scanner->session()) return false;
        auto box = scanner->imageView()->frame().insetBy(15, 15);
        double scale = qbbench::kScreenScale;
        frame = kit::CaptureSession::frameHolding(
            *code, {qbbench::kScreenSize.width * scale, qbbench::kScreenSize.height * scale},
            {box.x() * scale, box.y() * scale, box.width() * scale, box.height() * scale});
        region = kit::CaptureSession::pictureRegion(scanner->session()->rectOfInterest(), frame);
        return true;
    }
    // Answers whether the shop code was read.
    [[nodiscard]] bool read(std::optional<kit::Rect> within) const {
        auto readings = kit::CodeReader::read(frame, scanner->session()->codeTypes(), within);
        return readings.size() == 1 && readings[0].text == kShopCode;
    }
};

void scanDecode(benchmark::State& state) {
    ScanScreen screen;
    if (!screen.open()) state.SkipWithError("the scanner did not open");
    auto inRegion = [&] {
        if (!screen.read(screen.region)) state.SkipWithError("the code was not read in the box");
    };
    auto inWholeFrame = [&] {
        if (!screen.read(std::nullopt)) state.SkipWithError("the code was not read in the frame");
    };
    qbbench::timeInTurns(state, {"region", inRegion}, {"whole", inWholeFrame}, "ratio_to_whole");
    state.counters["region_share"] = screen.region.width() * screen.region.height() /
                                     double(screen.frame.pixelWidth() * screen.frame.pixelHeight());
}

}  // namespace

BENCHMARK(scanDecode)->MinTime(2.0)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return qbbench::runAgainstDemoServer(argc, argv);
}
