#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ui/View.h"
#include "sim/Command.h"
#include "sim/ViewTree.h"

namespace kit {
class NavigationController;
}

namespace sim {

class Host;

// Carries out the host's commands on the running app: touches, typing, navigation, the clock,
// pictures and descriptions of the screen. The prompt, scripts, the window and the end-to-end
// tests all drive the app through it.
class Driver {
public:
    // How far past the moment requests and animations settle `idle` lets timers run (a delayed hide,
    // a fade). Only that stretch is waited out: repeating timers (countdowns, marquees) never settle.
    static constexpr double kIdleHorizon = 0.5;
    // The longest `idle` waits before it reports that the app is still busy.
    static constexpr double kIdleLimit = 30;

    explicit Driver(Host& host);

    CommandResult execute(const Command& command);
    CommandResult execute(std::string_view line) { return execute(Command::parse(line)); }

    // The window's input, also used by the commands.
    bool touch(kit::TouchPhase phase, kit::Point point);
    CommandResult typeText(const std::string& text);
    CommandResult deleteBackward();
    CommandResult pressReturn();
    // Scrolls the innermost scroll view under `point` by (dx, dy) points of content.
    CommandResult scroll(kit::Point point, double dx, double dy);

    // Every visible view of every window, back to front.
    std::vector<VisibleView> visibleViews() const;

private:
    using Handler = CommandResult (Driver::*)(const Command&);
    static const std::map<std::string, Handler>& handlers();

    CommandResult tap(const Command&);
    CommandResult drag(const Command&);
    CommandResult type(const Command&);
    CommandResult enter(const Command&);
    CommandResult erase(const Command&);
    CommandResult back(const Command&);
    CommandResult wait(const Command&);
    CommandResult idle(const Command&);
    CommandResult frame(const Command&);
    CommandResult shot(const Command&);
    CommandResult tree(const Command&);
    CommandResult alert(const Command&);
    CommandResult url(const Command&);
    CommandResult background(const Command&);
    CommandResult foreground(const Command&);
    CommandResult quit(const Command&);
    CommandResult location(const Command&);
    CommandResult push(const Command&);
    CommandResult open(const Command&);
    CommandResult scan(const Command&);
    CommandResult wallet(const Command&);
    CommandResult pick(const Command&);
    CommandResult camera(const Command&);
    CommandResult help(const Command&);

    CommandResult tapText(const std::string& text);
    CommandResult tapPoint(kit::Point point);
    // The point when it is a finite one on the screen.
    std::optional<kit::Point> screenPoint(double x, double y) const;
    CommandResult offScreen() const;
    // Touches down and up at `point`: the view the touch went to, or null when no window took it.
    std::shared_ptr<kit::View> tapAt(kit::Point point);
    // The middle of the visible part of `view`; nothing when it is not visible.
    std::optional<kit::Point> visibleCenter(const std::shared_ptr<kit::View>& view) const;
    std::optional<VisibleView> findByText(const std::string& text) const;
    // The view the finger touching the screen went to, if any.
    std::shared_ptr<kit::View> touchedView() const;
    kit::NavigationController* topNavigationController() const;
    CommandResult withFocusedInput(const std::string& what, const std::function<bool(kit::View&)>& edit);

    Host& host_;
};

}  // namespace sim
