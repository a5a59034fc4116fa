#pragma once

#include <memory>
#include <vector>

#include "kit/base/Object.h"
#include "kit/ui/ApplicationDelegate.h"
#include "kit/ui/Window.h"

namespace sim {

// The app the host runs when no real one is linked in: one window with a navigation stack whose
// first page shows a few kit controls. It keeps the remote notifications it receives.
class GalleryAppDelegate : public kit::Object, public kit::ApplicationDelegate {
public:
    static constexpr const char* kClassName = "GalleryAppDelegate";

    bool didFinishLaunching(const nlohmann::json& options) override;
    void didReceiveRemoteNotification(const nlohmann::json& payload) override {
        received_.push_back(payload);
    }
    const std::shared_ptr<kit::Window>& window() const { return window_; }
    const std::vector<nlohmann::json>& receivedNotifications() const { return received_; }

private:
    std::shared_ptr<kit::Window> window_;
    std::vector<nlohmann::json> received_;
};

}  // namespace sim
