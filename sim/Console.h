#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "sim/Command.h"

namespace sim {

// Feeds command lines to the driver and prints one line per command: from a script (stopping at
// the first failure) or from an interactive prompt.
class Console {
public:
    using Executor = std::function<CommandResult(const Command&)>;

    Console(Executor executor, std::ostream& out);

    // Runs the lines of `in` in order until the end, a failure or `quit`. Answers the exit status.
    int runScript(std::istream& in, const std::string& name);
    // Reads lines on a thread of its own while the main run loop keeps running, so that answers,
    // timers and animations go on between commands. Returns at `quit` or at the end of input.
    int runPrompt(std::istream& in);

    // Runs one line and prints its result. Empty lines and comments answer an empty success.
    CommandResult runLine(std::string_view line);

private:
    Executor executor_;
    std::ostream& out_;
};

}  // namespace sim
