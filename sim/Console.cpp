#include "sim/Console.h"

#include <condition_variable>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>

#include "kit/base/RunLoop.h"
#include "sim/LineReader.h"

namespace sim {

namespace {

constexpr const char* kPrompt = "> ";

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
}

CommandResult Console::runLine(std::string_view line) {
    Command command = Command::parse(line);
    if (command.isEmpty()) return {};
    CommandResult result = executor_(command);
    print((result.ok ? "" : "error: ") + result.message + "\n");
    return result;
}

void Console::notice(const std::string& line) {
    // Over a waiting prompt: the line goes above it and the prompt comes again.
    if (promptShown_)
        print("\n" + line + "\n" + kPrompt);
    else
        print(line + "\n");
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
            print(name + ":" + std::to_string(lineNumber) + ": stopped at: " + line + "\n");
            return 1;
        }
        if (result.quit) return 0;
    }
    return 0;
}

int Console::runPrompt(int fd) {
    if (stopped_) return 0;
    auto& loop = kit::RunLoop::main();
    auto state = std::make_shared<PromptState>();
    LineReader reader(fd);
    std::thread reading([&, state] {
        for (;;) {
            print(kPrompt);
            promptShown_ = true;
            auto line = reader.readLine();
            promptShown_ = false;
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
        print("\n");
        loop.quit();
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
