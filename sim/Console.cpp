#include "sim/Console.h"

#include <condition_variable>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>
#include <unistd.h>

#include "kit/base/RunLoop.h"
#include "sim/LineReader.h"

namespace sim {

namespace {

constexpr const char* kPrompt = "> ";
// Said once, above the first prompt.
constexpr const char* kGreeting = "help lists the commands, quit ends the host\n";

// What the reading thread and the main loop share; the loop's tasks hold it, so a task that
// outlives the prompt finds it stopped instead of a dead frame.
struct PromptState {
    std::mutex mutex;
    std::condition_variable changed;
    bool busy = false;
    bool quit = false;  // the last line was `quit`
    bool stopped = false;
};

}  // namespace

Console::Console(Executor executor, std::ostream& out) : executor_(std::move(executor)), out_(out) {}

void Console::print(const std::string& text) {
    std::lock_guard lock(outMutex_);
    out_ << text << std::flush;
    if (!text.empty()) atLineStart_ = text.back() == '\n';
}

void Console::endLineLocked() {
    if (!atLineStart_) out_ << "\n";
    atLineStart_ = true;
}

void Console::endLine() {
    std::lock_guard lock(outMutex_);
    endLineLocked();
    out_ << std::flush;
}

void Console::lineEndedByEcho() {
    std::lock_guard lock(outMutex_);
    atLineStart_ = true;
}

CommandResult Console::runLine(std::string_view line) {
    Command command = Command::parse(line);
    if (command.isEmpty()) return {};
    CommandResult result = executor_(command);
    print((result.ok ? "" : "error: ") + result.message + "\n");
    return result;
}

void Console::notice(const std::string& line) {
    // A line nobody asked for carries no prompt: a program that reads the prompt's answers line by
    // line would take that prompt for the end of the next answer. It starts a line of its own
    // (after a waiting prompt, too), and the next command's answer follows it.
    std::lock_guard lock(outMutex_);
    endLineLocked();
    out_ << line << "\n" << std::flush;
}

void Console::stop() {
    stopped_ = true;
    // Posted rather than called: a loop that is only about to run would forget a quit told before.
    kit::RunLoop::main().post([] { kit::RunLoop::main().quit(); });
}

int Console::runScript(std::istream& in, const std::string& name) {
    int lineNumber = 0;
    for (std::string line; !stopped_ && std::getline(in, line);) {
        ++lineNumber;
        CommandResult result = runLine(line);
        if (!result.ok) {
            // NOLINTNEXTLINE(performance-inefficient-string-concatenation): once, on the way out
            print(name + ":" + std::to_string(lineNumber) + ": stopped at: " + line + "\n");
            return 1;
        }
        if (result.quit) return 0;
    }
    return 0;
}

// The reading thread and the main loop hand a line over in one place, where the locking reads as a
// whole.
// NOLINTNEXTLINE(readability-function-cognitive-complexity): see above
int Console::runPrompt(int fd, AtEndOfInput atEnd) {
    if (stopped_) return 0;
    auto& loop = kit::RunLoop::main();
    auto state = std::make_shared<PromptState>();
    LineReader reader(fd);
    print(kGreeting);
    bool echoed = isatty(fd);
    std::thread reading([&, state] {
        for (;;) {
            print(kPrompt);
            auto line = reader.readLine();
            if (line && echoed) lineEndedByEcho();
            std::unique_lock lock(state->mutex);
            if (!line || state->stopped) break;
            // The line runs on the main loop; the next prompt waits for its answer.
            state->busy = true;
            loop.post([this, state, line = *line] {
                if (std::lock_guard lock(state->mutex); state->stopped) return;
                bool quit = runLine(line).quit;
                if (quit) kit::RunLoop::main().quit();
                std::lock_guard lock(state->mutex);
                state->quit = quit;
                state->busy = false;
                state->changed.notify_all();
            });
            state->changed.wait(lock, [&] { return !state->busy || state->stopped; });
            if (state->stopped || state->quit) return;
        }
        endLine();
        if (atEnd == AtEndOfInput::StopTheHost) loop.quit();
    });
    loop.run();
    {
        std::lock_guard lock(state->mutex);
        state->stopped = true;
    }
    state->changed.notify_all();
    reader.stop();
    reading.join();
    return 0;
}

}  // namespace sim
