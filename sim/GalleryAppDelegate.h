#pragma once

#include <memory>

#include "kit/base/Object.h"
#include "kit/ui/ApplicationDelegate.h"
#include "kit/ui/Window.h"

namespace sim {

// The app the host runs when no real one is linked in: one window with a navigation stack whose
// first page shows a few kit controls.
class GalleryAppDelegate : public kit::Object, public kit::ApplicationDelegate {
public:
    static constexpr const char* ClassName = "GalleryAppDelegate";

    bool didFinishLaunching(const nlohmann::json& options) override;
    const std::shared_ptr<kit::Window>& window() const { return window_; }

private:
    std::shared_ptr<kit::Window> window_;
};

}  // namespace sim
