/*
 * Runs the scanner page. createView places the square box and starts a timer that moves the line.
 * Each appearance starts a fresh capture session over a full-size preview, with dim panels and a
 * hint around the box. captureOutput acts on the first report only: it stops the camera, pops the
 * page, and passes the payload to the delegate. The session stops on disappearance, and both timer
 * and session stop on leaving the stack and in the destructor. delivered_ keeps setupCamera from
 * starting a session again once a code has been read.
 */
#include "client/account/ScanningViewController.h"

#include "client/ui/PackageImage.h"
#include "kit/ui/Label.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

constexpr double kLineInset = 5;
constexpr double kLineStep = 2;
constexpr double kHintSpill = 50;
constexpr double kHintGap = 10;
constexpr double kHintHeight = 25;
const kit::Color kDimColor{0, 0, 0, 0.7};

// The part after the "?" when the text has exactly one.
std::optional<std::string> payloadOf(const std::string& text) {
    // Example: "a?b" gives "b" and "a?" gives "". Both "ab" and "a?b?c" give no payload.
    auto mark = text.find('?');
    if (mark == std::string::npos || text.find('?', mark + 1) != std::string::npos) return std::nullopt;
    return text.substr(mark + 1);
}

}  // namespace

KIT_REGISTER_CLASS(ScanningViewController)

ScanningViewController::~ScanningViewController() {
    stopTimer();
    stopCamera();
}

void ScanningViewController::createView() {
    view()->setBackgroundColor(kit::Color::whiteColor());
    setTitle(kTitle);
    auto screen = kit::Screen::main().bounds().size;
    // The box is half the view width plus 30, centred on the screen. A 375-wide view gives a 217.5
    // square.
    double side = view()->bounds().size.width / 2 + 30;
    imageView_ = std::make_shared<kit::ImageView>(
        kit::Rect{(screen.width - side) / 2, (screen.height - side) / 2, side, side});
    imageView_->setImage(packageImage("scanscanBg.png"));
    view()->addSubview(imageView_);
    upOrdown_ = false;
    num_ = 0;
    auto box = imageView_->frame();
    // The line starts 5 inside the box's top edge, is 1 high, and spans the box less 5 on each
    // side.
    line_ = std::make_shared<kit::ImageView>(
        kit::Rect{box.minX() + kLineInset, box.minY() + kLineInset, side - 2 * kLineInset, 1});
    line_->setImage(packageImage("scanLine"));
    view()->addSubview(line_);
    auto weak = weakAs<ScanningViewController>();
    // The timer holds only a weak pointer and fires every 0.02 s. Once the page is gone a tick
    // does nothing.
    timer_ = kit::RunLoop::main().every(kLineInterval, [weak] {
        if (auto page = weak.lock()) page->animation1();
    });
}

void ScanningViewController::animation1() {
    auto box = imageView_->frame();
    // The line moves 2 points per tick. It goes down until num_ reaches int((h - 10) / 2), then
    // back up to 0. For a 217.5 box that limit is 103, so the lowest line is 5 + 206 = 211 below
    // the box top.
    num_ += upOrdown_ ? -1 : 1;
    auto frame = line_->frame();
    frame.origin.y = box.minY() + kLineInset + kLineStep * num_;
    line_->setFrame(frame);
    if (!upOrdown_ && num_ == int((box.height() - 2 * kLineInset) / 2)) upOrdown_ = true;
    if (upOrdown_ && num_ == 0) upOrdown_ = false;
}

void ScanningViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    setupCamera();
}

void ScanningViewController::viewDidDisappear(bool animated) {
    // A page over the scanner hides it: the camera waits for the next appearance.
    stopCamera();
    BaseViewController::viewDidDisappear(animated);
}

void ScanningViewController::willMoveToParent(kit::ViewController* parent) {
    BaseViewController::willMoveToParent(parent);
    // Leaving the stack by any road (back, a read, the return home): nothing may keep running.
    if (!parent) {
        stopTimer();
        stopCamera();
    }
}

void ScanningViewController::setupCamera() {
    // Once a code has been delivered, later appearances do not restart the camera.
    if (delivered_) return;
    // Any earlier session is stopped before it is replaced, so two sessions never run at once.
    stopCamera();
    session_ = std::make_shared<kit::CaptureSession>();
    session_->setRectOfInterest(rectOfInterestByScanViewRect(imageView_->frame()));
    session_->setCodeTypes(
        {kit::CodeType::EAN13, kit::CodeType::EAN8, kit::CodeType::Code128, kit::CodeType::QR});
    auto weak = weakAs<ScanningViewController>();
    session_->onCodes = [weak](const std::vector<kit::CodeReading>& codes) {
        if (auto page = weak.lock()) page->captureOutput(codes);
    };
    // One preview at a time: a new appearance replaces the old one.
    if (preview_) preview_->removeFromSuperview();
    preview_ = std::make_shared<kit::CapturePreviewView>(session_);
    preview_->setVideoGravity(kit::CapturePreviewView::VideoGravity::Resize);
    preview_->setFrame(view()->bounds());
    // Index 0 puts the preview beneath every other subview of the page.
    view()->insertSubview(preview_, 0);
    view()->bringSubviewToFront(imageView_.get());
    // The panels and hint are made on the first appearance only; later calls find overViews_
    // filled and return.
    setOverView();
    session_->startRunning();
}

kit::Rect ScanningViewController::rectOfInterestByScanViewRect(const kit::Rect& rect) {
    double width = view()->frame().width(), height = view()->frame().height();
    double w = rect.width(), h = rect.height();
    // The result is in the camera's turned axes: x and height come from the view's height, y and
    // width from its width, each as a 0 to 1 fraction. For a 375×667 view and a 217.5 box this
    // gives about (0.337, 0.21, 0.326, 0.58).
    return {(height - h) / 2 / height, (width - w) / 2 / width, h / height, w / width};
}

void ScanningViewController::setOverView() {
    if (!overViews_.empty()) return;
    double width = view()->frame().width(), height = view()->frame().height();
    auto box = imageView_->frame();
    double x = box.minX(), y = box.minY(), w = box.width(), h = box.height();
    // The four panels are a full-width band above the box, a strip to its left, a full-width band
    // below it, and a strip to its right. Together they surround the box without covering it.
    creatView({0, 0, width, y});
    creatView({0, y, x, h});
    creatView({0, y + h, width, height - y - h});
    creatView({x + w, y, width - x - w, h});
    auto hint = std::make_shared<kit::Label>(
        kit::Rect{x - kHintSpill, y + h + kHintGap, w + 2 * kHintSpill, kHintHeight});
    hint->setText(kHint);
    hint->setTextAlignment(kit::TextAlignment::Center);
    hint->setTextColor(kit::Color::whiteColor());
    hint->setFont(kit::Font::systemFont(12));
    view()->addSubview(hint);
    overViews_.push_back(hint);
}

void ScanningViewController::creatView(const kit::Rect& rect) {
    auto panel = std::make_shared<kit::View>(rect);
    panel->setBackgroundColor(kDimColor);
    view()->addSubview(panel);
    // Every panel is kept in overViews_, which is what stops setOverView from building them twice.
    overViews_.push_back(panel);
}

void ScanningViewController::captureOutput(const std::vector<kit::CodeReading>& metadataObjects) {
    // A camera may report again before it has stopped: only the first report acts.
    if (delivered_) return;
    delivered_ = true;
    // An empty report reads as "". That text has no "?", so it only closes the page.
    std::string text = metadataObjects.empty() ? std::string() : metadataObjects.front().text;
    // The camera stops and the page pops before the payload is checked, so a dropped code also
    // closes the scanner.
    stopCamera();
    back();
    auto payload = payloadOf(text);
    if (!payload) return;
    if (auto delegate = delegate_.lock()) delegate->didScanWithResult(*payload);
}

void ScanningViewController::back() {
    stopTimer();
    popViewControllerIsShowTabBar(true);
}

void ScanningViewController::stopTimer() {
    if (timer_) kit::RunLoop::main().cancel(timer_);
    // A zero timer_ means no timer; isTimerRunning reads this, and a second call finds nothing to
    // cancel.
    timer_ = 0;
}

void ScanningViewController::stopCamera() {
    if (session_) session_->stopRunning();
}

}  // namespace qb
