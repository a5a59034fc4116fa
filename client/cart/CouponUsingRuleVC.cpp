/*
 * Hosts the coupon rules web page under the bar, with a thin progress bar over its top edge. The
 * web view's load callbacks drive the bar: a start runs a repeating main-loop timer that raises
 * the value, and a finish or failure fills the bar, then resets it after a short delay. Every
 * callback holds the page only weakly, and the destructor cancels the timer and stops loading.
 */
#include "client/cart/CouponUsingRuleVC.h"

#include <algorithm>

#include "client/data/ServerPaths.h"
#include "client/data/SiteAddress.h"

namespace qb {

namespace {

// Top of the content area, below the navigation bar.
constexpr double kBarBottom = 64;
const kit::Color kProgressGreen = kit::Color::rgb255(107, 209, 78);

}  // namespace

// The timer and the web view could otherwise call back during teardown.
CouponUsingRuleVC::~CouponUsingRuleVC() {
    stopTimer();
    if (webView_) webView_->stopLoading();
}

void CouponUsingRuleVC::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(kTitle);
    setAutomaticallyAdjustsScrollViewInsets(false);
    auto size = view()->bounds().size;
    // The web view fills the view below the bar and resizes with it.
    webView_ = std::make_shared<kit::WebView>(kit::Rect{0, kBarBottom, size.width, size.height - kBarBottom});
    webView_->setAutoresizingMask(kit::FlexibleWidth | kit::FlexibleHeight);
    webView_->setBackgroundColor(kit::Color::whiteColor());
    progressView_ = std::make_shared<kit::ProgressView>(kit::Rect{0, kBarBottom, size.width, 4});
    progressView_->setAutoresizingMask(kit::FlexibleWidth);
    progressView_->setProgressTintColor(kProgressGreen);
    progressView_->setTrackTintColor(kit::Color::clear());
    view()->addSubview(webView_);
    view()->addSubview(progressView_);

    // The page lives as long as its view; the web view's blocks must not keep it alive.
    auto weak = weakAs<CouponUsingRuleVC>();
    webView_->onStartLoad = [weak] {
        if (auto page = weak.lock()) page->startProgress();
    };
    webView_->onFinishLoad = [weak] {
        if (auto page = weak.lock()) page->endProgress();
    };
    webView_->onFailLoad = [weak](const std::string&) {
        if (auto page = weak.lock()) page->endProgress();
    };
    webView_->load(siteAddress(site::kCouponRules));
}

void CouponUsingRuleVC::startProgress() {
    // Cancels any running timer first, so a second load start never leaves two timers.
    stopTimer();
    auto weak = weakAs<CouponUsingRuleVC>();
    timer_ = kit::RunLoop::main().every(kTick, [weak] {
        if (auto page = weak.lock()) page->tick();
    });
    // First step right away, not after the first 0.1 s.
    tick();
}

void CouponUsingRuleVC::tick() {
    // Steps of 0.1 while the value is at most about 0.5, then 0.02; the value itself keeps
    // growing.
    progressValue_ += progressValue_ <= 0.5f ? 0.1f : 0.02f;
    // The bar shows at most kCap (0.9) until endProgress fills it.
    progressView_->setProgress(std::min<double>(progressValue_, kCap), true);
}

void CouponUsingRuleVC::endProgress() {
    stopTimer();
    progressView_->setProgress(1.0, true);
    auto weak = weakAs<CouponUsingRuleVC>();
    // The reset runs only if the page still exists.
    kit::RunLoop::main().after(kResetDelay, [weak] {
        auto page = weak.lock();
        if (!page) return;
        page->progressValue_ = 0;
        page->progressView_->setProgress(0);
    });
}

void CouponUsingRuleVC::stopTimer() {
    // Zero means no timer; isTimerRunning reads the same field.
    if (timer_) kit::RunLoop::main().cancel(timer_);
    timer_ = 0;
}

void CouponUsingRuleVC::back() {
    // Stops loading before leaving, so no load callback runs while the page goes away.
    webView_->stopLoading();
    BaseViewController::back();
}

}  // namespace qb
