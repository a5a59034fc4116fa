#pragma once

#include <map>
#include <optional>
#include <string>

#include "sim/screen/Command.h"
#include "sim/screen/ScreenDriver.h"

namespace sim {

class Host;

// Carries out the host's commands on the running app: touches, typing, navigation and the clock go
// to the screen driver; pictures of the screen, the app's life and the outside world are its own.
// The prompt, scripts, the window and the end-to-end tests all drive the app through it.
class Driver {
public:
    explicit Driver(Host& host);

    CommandResult execute(const Command& command);
    CommandResult execute(std::string_view line) { return execute(Command::parse(line)); }

    // Touches, typing and looking at the screen; the window's input goes straight to it.
    ScreenDriver& screen() { return screen_; }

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

    // The point when it is a finite one on the screen.
    std::optional<kit::Point> screenPoint(double x, double y) const;
    CommandResult offScreen() const;

    Host& host_;
    ScreenDriver screen_;
};

}  // namespace sim
