/*
 * Accepts loopback TCP connections on a background thread and hands each one, one at a time, to
 * the behaviour given at construction, which reads and writes raw bytes through a Connection. The
 * constructor binds a port the kernel picks and starts serve(). The destructor raises the shared
 * stopping flag, which both serve's loop and Connection::waitForClose poll every kPollMs, then
 * joins the thread. serve closes each socket after the behaviour returns, and only then counts the
 * connection as finished.
 */
#include "tests/kit/net/RawPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <regex>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace nettest {

namespace {
// Poll interval that bounds how long the serve loop and waitForClose take to notice the stopping
// flag.
constexpr int kPollMs = 20;

// True when fd has data, a pending connection or a hang-up within kPollMs; false on timeout or
// poll error.
bool readable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    return poll(&entry, 1, kPollMs) > 0;
}
}  // namespace

// Gathers recv chunks until the blank line ending the head appears; if the other side closes
// first, whatever arrived is returned unsplit. With a Content-Length, say a 120-byte head
// announcing 30, reading goes on until 150 bytes are in, so the body is drained from the socket,
// but only the head is returned.
std::string RawPeer::Connection::readRequestHead() {
    std::string received;
    char buffer[4096];
    auto readMore = [&] {
        ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
        if (got > 0) received.append(buffer, std::size_t(got));
        return got > 0;
    };
    std::size_t headEnd;
    while ((headEnd = received.find("\r\n\r\n")) == std::string::npos) {
        if (!readMore()) return received;
    }
    std::string head = received.substr(0, headEnd + 4);
    std::smatch length;
    // Case-insensitive, and the leading CRLF ties the match to a header at the start of a line.
    static const std::regex contentLength("\r\ncontent-length: *(\\d+)", std::regex::icase);
    if (std::regex_search(head, length, contentLength)) {
        // Body bytes that arrived with the head already count towards the total.
        std::size_t total = head.size() + std::stoul(length[1]);
        while (received.size() < total && readMore()) {
        }
    }
    return head;
}

// Loops because one ::send may write only part; MSG_NOSIGNAL turns a vanished peer into an error
// return instead of SIGPIPE.
bool RawPeer::Connection::send(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(std::size_t(sent));
    }
    return true;
}

// poll also reports readable on an orderly close, so true covers both more data and end of stream.
bool RawPeer::Connection::readableWithin(std::chrono::milliseconds wait) {
    pollfd entry{fd_, POLLIN, 0};
    return poll(&entry, 1, int(wait.count())) > 0;
}

// Reads and discards; returns once a readable socket yields 0 or an error from recv, or as soon as
// the peer is stopping.
void RawPeer::Connection::waitForClose() {
    char buffer[256];
    while (!stopping_) {
        if (readable(fd_) && recv(fd_, buffer, sizeof buffer, 0) <= 0) return;
    }
}

// The zeroed sin_port asks the kernel for a free port; getsockname reads back the one chosen.
RawPeer::RawPeer(Behaviour behaviour) : behaviour_(std::move(behaviour)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener_, 8) != 0)
        throw std::runtime_error("raw peer: cannot listen on loopback");
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, so serve sees listener_ and port_ already set.
    thread_ = std::thread([this] { serve(); });
}

// Raising stopping_ before the join lets serve, and any waitForClose in progress, exit within
// about kPollMs; the listener is closed only once the thread no longer uses it.
RawPeer::~RawPeer() {
    stopping_ = true;
    thread_.join();
    close(listener_);
}

std::string RawPeer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Polls instead of blocking in accept so the loop rechecks stopping_ every kPollMs; connections
// are handled serially, so a second client waits in the backlog until the behaviour returns.
void RawPeer::serve() {
    while (!stopping_) {
        if (!readable(listener_)) continue;
        int fd = accept(listener_, nullptr, nullptr);
        if (fd < 0) continue;
        Connection connection(fd, stopping_);
        behaviour_(connection);
        close(fd);
        ++finished_;
    }
}

}  // namespace nettest
