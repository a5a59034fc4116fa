#pragma once

#include <atomic>
#include <functional>
#include <iosfwd>
#include <mutex>
#include <string>
#include <string_view>

#include "sim/screen/Command.h"

namespace sim {

// Feeds command lines to the driver and prints one line per command: from a script (stopping at
// the first failure) or from an interactive prompt.
class Console {
public:
    using Executor = std::function<CommandResult(const Command&)>;

    Console(Executor executor, std::ostream& out);

    // Runs the lines of `in` in order until the end, a failure, `quit` or stop(). Answers the exit
    // status.
    int runScript(std::istream& in, const std::string& name);
    // What the end of the input ends: the host, when the prompt is all it shows; only the reading,
    // when a window shows the app until it is closed.
    enum class AtEndOfInput { StopTheHost, KeepRunning };
    // Reads lines from `fd` on a thread of its own while the main run loop keeps running, so that
    // answers, timers and animations go on between commands. Returns at `quit`, at stop(), when
    // the main loop stops for another reason (the app ended itself, its window was closed) and at
    // the end of input as `atEnd` says.
    int runPrompt(int fd, AtEndOfInput atEnd = AtEndOfInput::StopTheHost);

    // Runs one line and prints its result. Empty lines and comments answer an empty success.
    CommandResult runLine(std::string_view line);
    // A line of the host's own between the commands' lines (on the main run loop).
    void notice(const std::string& line);
    // Ends the script or the prompt soon. Safe from any thread.
    void stop();
    bool isStopped() const { return stopped_; }

private:
    void print(const std::string& text);
    // Ends the line the output is on, if any.
    void endLine();
    void endLineLocked();
    // A terminal shows the typed line and its line end: the output goes on on a new line.
    void lineEndedByEcho();

    Executor executor_;
    std::ostream& out_;
    std::mutex outMutex_;
    // Whether the next text starts a line (nothing, or a line end, came last). Guarded by outMutex_.
    bool atLineStart_ = true;
    std::atomic<bool> stopped_ = false;
};

}  // namespace sim
