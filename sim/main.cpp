// quimbrel-sim: runs the app on the desktop, in a window or driven from a script or a prompt.
#include <unistd.h>

#include <fstream>
#include <iostream>

#include "kit/base/Log.h"
#include "sim/Console.h"
#include "sim/Driver.h"
#include "sim/Host.h"
#include "sim/Options.h"
#include "sim/ScreenWindow.h"

int main(int argc, char** argv) {
    auto parsed = sim::parseOptions({argv + 1, argv + argc});
    if (!parsed.options) {
        std::cerr << "quimbrel-sim: " << parsed.error << "\n" << sim::usageText();
        return 2;
    }
    sim::Options options = *parsed.options;
    if (options.help) {
        std::cout << sim::usageText();
        return 0;
    }
    if (options.window && options.virtualClock) {
        std::cout << "quimbrel-sim: a window runs on real time; --virtual-clock is ignored" << std::endl;
        options.virtualClock = false;
    }

    sim::Host host(options);
    std::string error;
    if (!host.start(error)) {
        std::cerr << "quimbrel-sim: " << error << std::endl;
        return 1;
    }
    std::cout << "quimbrel-sim: " << host.delegateName() << " against " << host.serverBase() << ", home "
              << host.home().string() << std::endl;

    sim::Driver driver(host);
    sim::Console console([&](const sim::Command& command) { return driver.execute(command); }, std::cout);
    if (!options.script.empty()) {
        std::ifstream script(options.script);
        if (!script) {
            std::cerr << "quimbrel-sim: cannot read " << options.script << std::endl;
            return 1;
        }
        int status = console.runScript(script, options.script);
        if (status != 0 || !options.window) return status;
    }
    if (options.window) {
        if (auto window = sim::ScreenWindow::open(host, driver, error)) return window->run();
        std::cout << "quimbrel-sim: no window (" << error << "); using the prompt" << std::endl;
    }
    // Log lines would break into the prompt's lines on a terminal.
    if (isatty(STDIN_FILENO)) kit::setLogToStandardError(false);
    return console.runPrompt(std::cin);
}
