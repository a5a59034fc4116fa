/*
 * Reads lines by polling the descriptor together with a self-pipe: stop() writes one byte into the
 * pipe, which wakes a poll blocked in waitForInput, and readLine then returns nothing. Bytes read
 * past a line end wait in buffered_ for the next call, and ended_ marks end of input or a read
 * error so that the rest of the buffer is still handed out.
 */
#include "sim/LineReader.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>
#include <utility>

namespace sim {

LineReader::LineReader(int fd) : fd_(fd) {
    // Without a pipe both ends stay -1: stop() does nothing and waits watch the input alone.
    if (pipe(wake_) != 0) wake_[0] = wake_[1] = -1;
}

LineReader::~LineReader() {
    for (int end : wake_)
        if (end >= 0) close(end);
}

void LineReader::stop() {
    char byte = 0;
    if (wake_[1] < 0) return;
    // A full pipe is readable already: a failed write loses nothing.
    if (write(wake_[1], &byte, 1) < 0) return;
}

bool LineReader::waitForInput() {
    pollfd watched[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    for (;;) {
        // With no wake pipe only the input's entry is polled; -1 waits without a time limit.
        int ready = poll(watched, wake_[0] >= 0 ? 2 : 1, -1);
        if (ready < 0 && errno == EINTR) continue;
        // The wake byte is never read, so once stopped every later wait fails at once as well.
        if (ready < 0 || (watched[1].revents & POLLIN)) return false;
        // Any event counts, hang-up and error too: the read that follows then reports the end or
        // the error.
        return watched[0].revents != 0;
    }
}

std::optional<std::string> LineReader::readLine() {
    for (;;) {
        if (auto end = buffered_.find('\n'); end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
        if (ended_ || !waitForInput()) break;
        char chunk[4096];
        ssize_t count = read(fd_, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) continue;
        // Zero is end of input, negative an error; both end the reading, and the loop goes back so
        // that whole lines still buffered come out first.
        if (count <= 0) {
            ended_ = true;
            continue;
        }
        buffered_.append(chunk, std::size_t(count));
    }
    // Input "ab\ncd" then end of input: "ab", then "cd", then nothing. When stopped, a partial
    // line stays buffered and nothing is returned.
    if (!ended_ || buffered_.empty()) return std::nullopt;
    return std::exchange(buffered_, {});
}

}  // namespace sim
