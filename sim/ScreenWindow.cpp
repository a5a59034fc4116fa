/*
 * Couples a desktop window to the host's screen. The window's input goes to the driver's screen,
 * and a timer on the main run loop polls the window each frame interval, quits the loop once it is
 * closed, and otherwise shows the screen again. shown_ holds the last pixels sent, so an unchanged
 * frame is not sent.
 */
#include "sim/ScreenWindow.h"

#include <algorithm>

#include "kit/base/Log.h"
#include "kit/ui/TextInput.h"
#include "sim/Driver.h"
#include "sim/Host.h"
#include "sim/screen/ScreenDriver.h"

namespace sim {

ScreenWindow::ScreenWindow(Host& host, Driver& driver, std::unique_ptr<DesktopWindow> window)
    : host_(host), driver_(driver), window_(std::move(window)) {
    // The callbacks are set before the first frame, so no input taken while showing is lost.
    connectInput();
    show();
    // The timer's id is kept so the destructor can cancel it: no frame may run on a destroyed
    // window.
    frames_ = kit::RunLoop::main().every(kFrameInterval, [this] { frame(); });
}

ScreenWindow::~ScreenWindow() {
    kit::RunLoop::main().cancel(frames_);
}

void ScreenWindow::connectInput() {
    // What the user does in the window is logged the way the prompt would answer it.
    auto report = [](const CommandResult& result) { kit::log("sim: " + result.message); };
    // Touches and scrolls report nothing; text and editing keys log their results.
    window_->onTouch = [this](kit::Point point, kit::TouchPhase phase) {
        driver_.screen().touch(phase, point);
    };
    window_->onScroll = [this](kit::Point point, double dx, double dy) {
        driver_.screen().scroll(point, dx, dy);
    };
    window_->onText = [this, report](const std::string& text) { report(driver_.screen().typeText(text)); };
    window_->onEditingKey = [this, report](EditingKey key) { report(press(key)); };
    // Forgetting what was shown makes the next frame go to the window.
    window_->onExposed = [this] { shown_.clear(); };
}

CommandResult ScreenWindow::press(EditingKey key) {
    ScreenDriver& screen = driver_.screen();
    switch (key) {
        case EditingKey::Backspace:
            return screen.deleteBackward();
        case EditingKey::Delete:
            return screen.deleteForward();
        case EditingKey::Return:
            return screen.pressReturn();
        case EditingKey::Left:
            return screen.moveCaret(kit::CaretMove::Left);
        case EditingKey::Right:
            return screen.moveCaret(kit::CaretMove::Right);
        case EditingKey::Home:
            return screen.moveCaret(kit::CaretMove::LineStart);
        case EditingKey::End:
            return screen.moveCaret(kit::CaretMove::LineEnd);
    }
    // Reached only for a value outside the enum's cases.
    return CommandResult::failed("no such key");
}

void ScreenWindow::frame() {
    // False means closed or destroyed from outside: the loop's quit ends whatever runs it.
    if (!window_->pollEvents()) {
        kit::RunLoop::main().quit();
        return;
    }
    show();
}

void ScreenWindow::show() {
    auto& canvas = host_.drawScreen();
    const unsigned char* pixels = canvas.pixels();
    // A 375x667 screen at scale 2 is 750x1334 pixels; at a stride of 3000 bytes that is 4,002,000
    // bytes.
    std::size_t bytes = std::size_t(canvas.stride()) * canvas.pixelHeight();
    // Uploading costs more than comparing: only a changed picture goes to the window.
    if (shown_.size() == bytes && std::equal(pixels, pixels + bytes, shown_.begin())) return;
    shown_.assign(pixels, pixels + bytes);
    window_->present(pixels, canvas.stride());
}

}  // namespace sim
