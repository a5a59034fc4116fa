#pragma once

#include <memory>

#include "client/core/BaseViewController.h"
#include "kit/base/RunLoop.h"
#include "kit/ui/ProgressView.h"
#include "kit/ui/WebView.h"

namespace qb {

// "优惠券使用说明": the coupon rules page of the chain's site, with a progress bar that climbs on a
// timer while the page loads.
class CouponUsingRuleVC : public BaseViewController {
public:
    static constexpr const char* kTitle = "优惠券使用说明";
    static constexpr double kTick = 0.1;
    static constexpr double kCap = 0.9;
    static constexpr double kResetDelay = 0.2;

    ~CouponUsingRuleVC() override;

    void back() override;

    // A load starts: one timer, ticking now and every 0.1 s.
    void startProgress();
    // A load ends (finished or failed): the bar full, then back to 0 after 0.2 s.
    void endProgress();

    float progressValue() const { return progressValue_; }
    bool isTimerRunning() const { return timer_ != 0; }
    const std::shared_ptr<kit::WebView>& webView() const { return webView_; }
    const std::shared_ptr<kit::ProgressView>& progressView() const { return progressView_; }

protected:
    void viewDidLoad() override;

private:
    void tick();
    void stopTimer();

    std::shared_ptr<kit::WebView> webView_;
    std::shared_ptr<kit::ProgressView> progressView_;
    kit::TimerId timer_ = 0;
    float progressValue_ = 0;
};

}  // namespace qb
