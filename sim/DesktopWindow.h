#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/base/Result.h"
#include "kit/gfx/Geometry.h"
#include "kit/ui/View.h"

namespace sim {

// The keys of a desktop keyboard that edit text.
enum class EditingKey { Backspace, Delete, Return, Left, Right, Home, End };

// A desktop window showing the phone screen's pixels. Mouse buttons become touches, the wheel
// scrolling, typed text and the editing keys go to the callbacks. Positions are in screen points.
class DesktopWindow {
public:
    // A window for a screen of `points` at `scale` pixels a point, or without one at the largest scale
    // at which it fits the display it opens on (WindowFit), placed all on that display. The window
    // library is loaded here, on first use: a host without a window never maps it and the many
    // libraries it brings. Fails, saying why, when there is no display or the library cannot be
    // loaded.
    static kit::Result<std::unique_ptr<DesktopWindow>> open(const std::string& title, kit::Size points,
                                                            std::optional<double> scale);

    virtual ~DesktopWindow() = default;

    // Pixels per point: the scale the screen is drawn at for this window.
    virtual double scale() const = 0;

    // Copies a frame of premultiplied ARGB32 pixels (Cairo's layout) of the window's pixel size.
    virtual void present(const unsigned char* pixels, int stride) = 0;
    // Handles the events that arrived since the last call; answers false once the window is closed.
    virtual bool pollEvents() = 0;

    std::function<void(kit::Point, kit::TouchPhase)> onTouch;
    std::function<void(kit::Point, double dx, double dy)> onScroll;
    std::function<void(const std::string&)> onText;
    std::function<void(EditingKey)> onEditingKey;
    // The window was resized, uncovered or shown again: what it showed is lost, and the next frame is
    // to be presented whether the screen changed or not.
    std::function<void()> onExposed;
    // The X server closed a connection of the process (it ended, or a client cut the connection, as
    // `xdotool windowkill` does), named by its display. Neither the window nor the browser engine can go
    // on over it, nor return to where the loss was found: this ends the process. Unset, Xlib ends it
    // with status 1.
    std::function<void(const std::string& display)> onConnectionLost;
};

// How the window library opens a window.
using OpenDesktopWindow = kit::Result<std::unique_ptr<DesktopWindow>> (*)(const std::string& title,
                                                                          kit::Size points,
                                                                          std::optional<double> scale);
// The entry point the window library exports, found by name once it is loaded. It answers the opener
// rather than opening: a function of C linkage cannot give back a C++ class.
using DesktopWindowOpener = OpenDesktopWindow (*)();
inline constexpr const char* kDesktopWindowOpenerSymbol = "quimbrel_sim_window_opener";
inline constexpr const char* kDesktopWindowLibrary = "libsim_window.so";

}  // namespace sim
