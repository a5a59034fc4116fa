#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/base/RunLoop.h"
#include "sim/DesktopWindow.h"
#include "sim/screen/Command.h"

namespace sim {

class Driver;
class Host;

// Shows the app's screen in a desktop window and feeds the window's input to the driver. The
// kit's run loop stays in charge, run by whoever runs the host (the console): while the window
// lives, a repeating timer of the loop polls it and redraws the screen, and closing the window
// stops the loop. A window that lost its picture (resized, uncovered) gets the next frame whatever it
// holds, so that what it shows is always where the clicks land.
class ScreenWindow {
public:
    static constexpr double kFrameInterval = 1.0 / 60;

    // `window` is opened before the host starts: the host draws at the window's scale. The window
    // shows the first frame at once.
    ScreenWindow(Host& host, Driver& driver, std::unique_ptr<DesktopWindow> window);
    ~ScreenWindow();
    ScreenWindow(const ScreenWindow&) = delete;
    ScreenWindow& operator=(const ScreenWindow&) = delete;

private:
    void connectInput();
    // An editing key on the input that has the focus.
    CommandResult press(EditingKey key);
    // Takes the window's input, then shows the screen as it is now.
    void frame();
    void show();

    Host& host_;
    Driver& driver_;
    std::unique_ptr<DesktopWindow> window_;
    std::vector<unsigned char> shown_;
    kit::TimerId frames_ = 0;
};

}  // namespace sim
