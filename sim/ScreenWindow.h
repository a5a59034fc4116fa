#pragma once

#include <memory>
#include <vector>

#include "kit/base/RunLoop.h"
#include "sim/DesktopWindow.h"

namespace sim {

class Driver;
class Host;

// Shows the app's screen in a desktop window and feeds the window's input to the driver. The
// kit's run loop stays in charge: a repeating timer polls the window and redraws the screen.
class ScreenWindow {
public:
    static constexpr double kFrameInterval = 1.0 / 60;

    // `window` is opened before the host starts: the host draws at the window's scale.
    ScreenWindow(Host& host, Driver& driver, std::unique_ptr<DesktopWindow> window);

    // Runs until the window is closed or the app ends. Answers the exit status.
    int run();

private:
    void connectInput();
    void frame();

    Host& host_;
    Driver& driver_;
    std::unique_ptr<DesktopWindow> window_;
    std::vector<unsigned char> shown_;
};

}  // namespace sim
