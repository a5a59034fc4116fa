// quimbrel-sim: runs the app on the desktop, in a window or driven from a script or a prompt.
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>

#include "kit/base/Log.h"
#include "kit/ui/Application.h"
#include "sim/Console.h"
#include "sim/Driver.h"
#include "sim/Host.h"
#include "sim/Options.h"
#include "sim/ScreenWindow.h"
#include "sim/StopSignals.h"

namespace {

// The window opens before the host starts, so that the host draws at the scale the window fits its
// display at. Null (after saying why) when there is none.
std::unique_ptr<sim::DesktopWindow> openWindow(sim::Options& options) {
    auto opened = sim::DesktopWindow::open(sim::Host::appName(), options.screenSize, options.scale);
    if (!opened.ok()) {
        std::cout << "quimbrel-sim: no window (" << opened.error().message << "); using the prompt"
                  << std::endl;
        return nullptr;
    }
    options.scale = opened.value()->scale();
    return std::move(opened).value();
}

// The X server closed a connection of the host (it ended, or a client cut it): the window cannot be
// shown again, nor can the libraries that found the loss go on. The host says so and ends where it
// stands, as when the window closes: status 0, the state kept.
[[noreturn]] void endForLostConnection(sim::Host& host, sim::Console& console, const std::string& display) {
    host.finishBeforeExit();
    std::string kept =
        host.keepsHome() ? "the app's state kept in " + host.home().string() : "its temporary home removed";
    console.notice("quimbrel-sim: the display " + display +
                   " closed the host's connection (its X server ended, or a client cut it); the host ends as "
                   "when its window is closed, " +
                   kept);
    std::_Exit(0);
}

int runHost(sim::Host& host, sim::Console& console, sim::Driver& driver,
            std::unique_ptr<sim::DesktopWindow> window) {
    const sim::Options& options = host.options();
    if (!options.script.empty()) {
        std::ifstream script(options.script);
        if (!script) {
            std::cerr << "quimbrel-sim: cannot read " << options.script << std::endl;
            return 1;
        }
        int status = console.runScript(script, options.script);
        if (status != 0 || !options.window) return status;
    }
    if (console.isStopped() || kit::Application::shared().isTerminated()) return 0;
    // Log lines would break into the console's lines on a terminal, beside a window as at the
    // prompt; what the user must see (an SMS code, a hand-off to another app) comes as a notice.
    if (isatty(STDIN_FILENO)) kit::setLogToStandardError(false);
    std::unique_ptr<sim::ScreenWindow> screen;
    if (window) screen = std::make_unique<sim::ScreenWindow>(host, driver, std::move(window));
    // The terminal takes the host's commands while the window shows too; the window stays when the
    // input ends, until it is closed or told to quit.
    using AtEnd = sim::Console::AtEndOfInput;
    return console.runPrompt(STDIN_FILENO, screen ? AtEnd::KeepRunning : AtEnd::StopTheHost);
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = sim::parseOptions({argv + 1, argv + argc});
    if (!parsed.ok()) {
        std::cerr << "quimbrel-sim: " << parsed.error().message << "\n" << sim::usageText();
        return 2;
    }
    sim::Options options = std::move(parsed).value();
    if (options.help) {
        std::cout << sim::usageText();
        return 0;
    }
    if (options.window && options.virtualClock) {
        std::cout << "quimbrel-sim: a window runs on real time; --virtual-clock is ignored" << std::endl;
        options.virtualClock = false;
    }

    auto window = options.window ? openWindow(options) : nullptr;

    std::atomic<sim::Console*> stoppable = nullptr;
    // Before the host starts: a Ctrl-C while it starts up already asks it to stop.
    sim::StopSignals signals([&stoppable] {
        if (sim::Console* console = stoppable) console->stop();
    });
    sim::Host host(options);
    if (auto started = host.start(); !started.ok()) {
        std::cerr << "quimbrel-sim: " << started.error().message << std::endl;
        return 1;
    }
    std::cout << "quimbrel-sim: " << host.delegateName() << " against " << host.serverBase() << ", home "
              << host.home().string() << std::endl;

    sim::Driver driver(host);
    sim::Console console([&](const sim::Command& command) { return driver.execute(command); }, std::cout);
    host.setNoticeSink([&console](const std::string& line) { console.notice(line); });
    stoppable = &console;
    if (window)
        window->onConnectionLost = [&](const std::string& display) {
            endForLostConnection(host, console, display);
        };
    if (signals.received()) console.stop();
    int status = runHost(host, console, driver, std::move(window));
    stoppable = nullptr;
    if (int signal = signals.received()) {
        std::cout << "quimbrel-sim: stopped by signal " << signal << std::endl;
        return 128 + signal;
    }
    if (kit::Application::shared().isTerminated())
        std::cout << "quimbrel-sim: the app ended itself" << std::endl;
    return status;
}
