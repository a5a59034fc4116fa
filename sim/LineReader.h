#pragma once

#include <optional>
#include <string>

namespace sim {

// Reads lines from a file descriptor (the terminal, a pipe) on one thread while another can stop
// it at any moment: a blocked read ends at once when stop() is called.
class LineReader {
public:
    explicit LineReader(int fd);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line without its line end; nothing at the end of input, on a read error or once
    // stopped. A last line without a line end still counts.
    std::optional<std::string> readLine();
    // Safe from any thread.
    void stop();

private:
    // Waits until the input can be read; false when stopped or on an error.
    [[nodiscard]] bool waitForInput();

    int fd_;
    int wake_[2] = {-1, -1};
    std::string buffered_;
    bool ended_ = false;
};

}  // namespace sim
