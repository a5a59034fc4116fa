#pragma once

#include <string>
#include <thread>

#include <httplib.h>

namespace nettest {

// A cpp-httplib server on a free loopback port, serving from its own thread while alive.
class LoopbackServer {
public:
    // One request per connection: stopping would otherwise wait out the client's idle keep-alive.
    LoopbackServer() { http.set_keep_alive_max_count(1); }
    ~LoopbackServer() { stop(); }

    // Register the handlers on `http` first.
    void start() {
        port_ = http.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::yield();
    }

    void stop() {
        if (!thread_.joinable()) return;
        http.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    httplib::Server http;

private:
    int port_ = 0;
    std::thread thread_;
};

}  // namespace nettest
