#pragma once

#include <memory>
#include <string>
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

    // Null (with the reason in `error`) when no window can be opened.
    static std::unique_ptr<ScreenWindow> open(Host& host, Driver& driver, std::string& error);

    // Runs until the window is closed or the app ends. Answers the exit status.
    int run();

private:
    ScreenWindow(Host& host, Driver& driver, std::unique_ptr<DesktopWindow> window);
    void connectInput();
    void frame();

    Host& host_;
    Driver& driver_;
    std::unique_ptr<DesktopWindow> window_;
    std::vector<unsigned char> shown_;
};

}  // namespace sim
