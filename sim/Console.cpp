#include "sim/Console.h"

#include <future>
#include <istream>
#include <ostream>
#include <thread>

#include "kit/base/RunLoop.h"

namespace sim {

Console::Console(Executor executor, std::ostream& out) : executor_(std::move(executor)), out_(out) {}

CommandResult Console::runLine(std::string_view line) {
    Command command = Command::parse(line);
    if (command.isEmpty()) return {};
    CommandResult result = executor_(command);
    out_ << (result.ok ? "" : "error: ") << result.message << std::endl;
    return result;
}

int Console::runScript(std::istream& in, const std::string& name) {
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        CommandResult result = runLine(line);
        if (!result.ok) {
            out_ << name << ":" << lineNumber << ": stopped at: " << line << std::endl;
            return 1;
        }
        if (result.quit) return 0;
    }
    return 0;
}

int Console::runPrompt(std::istream& in) {
    auto& loop = kit::RunLoop::main();
    std::thread reader([&] {
        for (;;) {
            out_ << "> " << std::flush;
            std::string line;
            if (!std::getline(in, line)) break;
            // The line runs on the main loop; the next prompt waits for its answer.
            std::promise<bool> ran;
            loop.post([&] {
                bool quit = runLine(line).quit;
                if (quit) loop.quit();
                ran.set_value(quit);
            });
            if (ran.get_future().get()) return;
        }
        out_ << std::endl;
        loop.quit();
    });
    loop.run();
    reader.join();
    return 0;
}

}  // namespace sim
