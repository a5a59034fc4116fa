#pragma once

#include <functional>
#include <string>

namespace qb {

// What the customer sees of the gateway's calls: the network activity indicator, the loading panel,
// a refusal's message and the forced-update alert. The gateway lies below every view of the client,
// so it makes what shows them by the class name kGatewayFeedbackClass (client/core/ScreenGatewayFeedback)
// and asks through this interface. Each step does nothing here: a program without the client's views
// (a benchmark of the gateway) shows nothing.
class GatewayFeedback {
public:
    // Hides the loading panel of one call, as the call ends.
    using HideLoading = std::function<void()>;

    virtual ~GatewayFeedback() = default;

    // The network activity indicator, on with a call and off a few seconds later.
    virtual void showActivityForAWhile() {}
    // The indicator off at once, as a quiet call ends.
    virtual void hideActivity() {}
    virtual HideLoading showLoading() { return nullptr; }
    // A refusal's message, for a few seconds.
    virtual void showRefusal(const std::string& /*message*/) {}
    // The forced update: the server's message over one button that opens the session's urlString and
    // ends the app.
    virtual void showUpdateAlert(const std::string& /*message*/) {}
};

inline constexpr const char* kGatewayFeedbackClass = "ScreenGatewayFeedback";

}  // namespace qb
