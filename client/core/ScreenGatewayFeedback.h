#pragma once

#include <string>

#include "client/data/GatewayFeedback.h"
#include "kit/base/Object.h"
#include "kit/ui/Alert.h"

namespace qb {

// The gateway's feedback on the screen: the status bar's activity indicator, the loading panel and
// the refusals' toasts over the tab shell, and the forced-update alert. The gateway makes it by its
// class name (kGatewayFeedbackClass) and keeps it for the run.
class ScreenGatewayFeedback : public kit::Object, public GatewayFeedback {
public:
    // The forced-update alert's tag, as the app has always set it; its button opens the update address
    // and ends the app.
    static constexpr int kUpdateAlertTag = 10111;

    void showActivityForAWhile() override;
    void hideActivity() override;
    HideLoading showLoading() override;
    void showRefusal(const std::string& message) override;
    void showUpdateAlert(const std::string& message) override;
};

}  // namespace qb
