#include "sim/ScreenWindow.h"

#include <algorithm>

#include "kit/base/Log.h"
#include "sim/Driver.h"
#include "sim/Host.h"

namespace sim {

ScreenWindow::ScreenWindow(Host& host, Driver& driver, std::unique_ptr<DesktopWindow> window)
    : host_(host), driver_(driver), window_(std::move(window)) {
    connectInput();
    show();
    frames_ = kit::RunLoop::main().every(kFrameInterval, [this] { frame(); });
}

ScreenWindow::~ScreenWindow() {
    kit::RunLoop::main().cancel(frames_);
}

void ScreenWindow::connectInput() {
    // What the user does in the window is logged the way the prompt would answer it.
    auto report = [](const CommandResult& result) { kit::log("sim: " + result.message); };
    window_->onTouch = [this](kit::Point point, kit::TouchPhase phase) {
        driver_.screen().touch(phase, point);
    };
    window_->onScroll = [this](kit::Point point, double dx, double dy) {
        driver_.screen().scroll(point, dx, dy);
    };
    window_->onText = [this, report](const std::string& text) { report(driver_.screen().typeText(text)); };
    window_->onBackspace = [this, report] { report(driver_.screen().deleteBackward()); };
    window_->onReturn = [this, report] { report(driver_.screen().pressReturn()); };
}

void ScreenWindow::frame() {
    if (!window_->pollEvents()) {
        kit::RunLoop::main().quit();
        return;
    }
    show();
}

void ScreenWindow::show() {
    auto& canvas = host_.drawScreen();
    const unsigned char* pixels = canvas.pixels();
    std::size_t bytes = std::size_t(canvas.stride()) * canvas.pixelHeight();
    // Uploading costs more than comparing: only a changed picture goes to the window.
    if (shown_.size() == bytes && std::equal(pixels, pixels + bytes, shown_.begin())) return;
    shown_.assign(pixels, pixels + bytes);
    window_->present(pixels, canvas.stride());
}

}  // namespace sim
