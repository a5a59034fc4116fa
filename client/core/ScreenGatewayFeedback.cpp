#include "client/core/ScreenGatewayFeedback.h"

#include <deque>
#include <memory>

#include "client/core/ShowHUD.h"
#include "client/data/User.h"
#include "kit/base/RunLoop.h"
#include "kit/gfx/Font.h"
#include "kit/ui/Application.h"

namespace qb {

namespace {

constexpr double kActivityIndicatorSeconds = 4.0;
const char* const kLoadingText = "全力加载中...";

// The status bar's activity indicator: each call switches it on, and off again
// kActivityIndicatorSeconds later whether or not the call has ended. The times it goes off wait in
// order behind one timer of the main loop, so that a burst of calls does not pile up timers there.
class ActivityIndicator {
public:
    static void switchOnForAWhile() {
        static ActivityIndicator indicator;
        indicator.switchOn();
    }

private:
    void switchOn() {
        kit::Application::shared().setNetworkActivityIndicatorVisible(true);
        auto& loop = kit::RunLoop::main();
        if (!loop.isScheduled(timer_)) offTimes_.clear();  // all gone off, or dropped by a reset
        offTimes_.push_back(loop.now() + kActivityIndicatorSeconds);
        if (offTimes_.size() == 1) scheduleNextOff();
    }

    void scheduleNextOff() {
        auto& loop = kit::RunLoop::main();
        timer_ = loop.after(offTimes_.front() - loop.now(), [this] { switchOff(); });
    }

    void switchOff() {
        kit::Application::shared().setNetworkActivityIndicatorVisible(false);
        auto now = kit::RunLoop::main().now();
        while (!offTimes_.empty() && offTimes_.front() <= now) offTimes_.pop_front();
        if (!offTimes_.empty()) scheduleNextOff();
    }

    std::deque<double> offTimes_;
    kit::TimerId timer_ = 0;
};

}  // namespace

KIT_REGISTER_CLASS(ScreenGatewayFeedback)

void ScreenGatewayFeedback::showActivityForAWhile() {
    ActivityIndicator::switchOnForAWhile();
}

void ScreenGatewayFeedback::hideActivity() {
    kit::Application::shared().setNetworkActivityIndicatorVisible(false);
}

GatewayFeedback::HideLoading ScreenGatewayFeedback::showLoading() {
    auto hud = ShowHUD::showText(
        kLoadingText, [](ShowHUD& hud) { hud.textFont = kit::Font::systemFont(14); },
        ShowHUD::shellHostView());
    return [hud] {
        if (hud) hud->hide();
    };
}

void ScreenGatewayFeedback::showRefusal(const std::string& message) {
    ShowHUD::showOnlyCustomInfoWithString(
        message, [](ShowHUD&) {}, 3.0, ShowHUD::shellHostView());
}

void ScreenGatewayFeedback::showUpdateAlert(const std::string& message) {
    auto alert = kit::View::make<kit::Alert>(message, "");
    alert->addCancelButton("确定", [] {
        auto& application = kit::Application::shared();
        application.openURL(User::shareInstance().urlString().value_or(""));
        application.terminate();
    });
    alert->show();
    alert->setTag(kUpdateAlertTag);
}

}  // namespace qb
