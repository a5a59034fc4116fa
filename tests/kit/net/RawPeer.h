#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace nettest {

// A bare TCP peer on a free loopback port for the misbehaviour HTTP libraries will not produce.
// It serves one connection at a time with `behaviour` on its own thread.
class RawPeer {
public:
    class Connection {
    public:
        Connection(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {}
        // Reads the request's head and as much body as its Content-Length announces; answers
        // the head.
        std::string readRequestHead();
        // Answers false once the other side has gone.
        bool send(std::string_view bytes);
        // Blocks until the other side closes the connection (or the peer stops).
        void waitForClose();
        // Whether the other side sends more (or closes) within the time.
        bool readableWithin(std::chrono::milliseconds wait);
        bool stopping() const { return stopping_; }

    private:
        int fd_;
        const std::atomic<bool>& stopping_;
    };

    using Behaviour = std::function<void(Connection&)>;

    explicit RawPeer(Behaviour behaviour);
    ~RawPeer();
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    std::string url(const std::string& path = "/") const;
    // Connections whose behaviour has run to its end.
    int finishedConnections() const { return finished_; }

private:
    void serve();

    Behaviour behaviour_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::atomic<int> finished_ = 0;
    std::thread thread_;
};

}  // namespace nettest
