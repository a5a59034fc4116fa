#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kit/base/Result.h"
#include "server/JoinService.h"
#include "server/ReceivedRequest.h"
#include "server/RouteTable.h"
#include "server/ScriptedAnswer.h"
#include "server/SessionService.h"

namespace demo {

// The demo data and the pictures the build drew for it, shipped with the running program: under
// share/quimbrel beside the program's folder, in its build tree and its installed tree alike.
std::filesystem::path shippedDataDir();
std::filesystem::path shippedPictureDir();

struct DemoServerOptions {
    std::string salt;
    std::filesystem::path dataDir = shippedDataDir();
    // The pictures the data names as "/pic/<name>".
    std::filesystem::path pictureDir = shippedPictureDir();
    // Where uploaded photos are stored; empty: beside the state file ("<its name>-uploads"), or
    // without one a fresh temporary folder, removed with the server.
    std::filesystem::path uploadDir{};
    // The SQLite file that keeps users, sessions, addresses, favourites, carts, coupons, orders and
    // join applications between runs, in a folder that must be there; empty: they are kept in memory
    // and go with the server.
    std::filesystem::path stateFile{};
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port
    std::size_t maxBodyBytes = std::size_t{16} * 1024 * 1024;
    bool logRequests = false;
    // How many of the latest calls requests() keeps; the older ones are forgotten.
    std::size_t recordedRequests = 200;
};

// The chain's REST API as a small HTTP server, its state in memory or in a state file: form POSTs under
// "/rest_2/<path>", the signature check, sessions, and the JSON envelope; the data's pictures as GETs of
// "/pic/<name>". Tests script answers and read what arrived.
class DemoServer {
public:
    // Fails when the salt is empty, the data cannot be read or the state file cannot be taken: held
    // by another server (under whatever name), in a folder that is not there, not writable, or not read
    // back (which leaves the file as it was); nothing is made then. A call whose change the state file
    // cannot keep is answered with an error and its change undone.
    static kit::Result<std::unique_ptr<DemoServer>> make(DemoServerOptions options);
    // As make(), for tests and benchmarks, whose server is part of their set-up: throws
    // std::runtime_error with make()'s message.
    explicit DemoServer(DemoServerOptions options);
    ~DemoServer();
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    // Binds and serves on a thread of its own; fails ("cannot listen on HOST:PORT: why") when the
    // address cannot be bound. Started again after stop(), it serves on the port it had, with
    // everything it held.
    kit::Result<void> start();
    void stop();
    int port() const;
    // "http://127.0.0.1:PORT/rest_2/"
    std::string baseUrl() const;
    // "http://127.0.0.1:PORT": what the app's settings and the host's --server take.
    std::string address() const;
    const std::string& salt() const;

    // Forgets users, sessions, codes, addresses, favourites, carts, coupons, orders, join applications,
    // scripted answers and the request record (the state file too).
    void reset();

    void addRoute(std::string path, Access access, RouteHandler handler);

    // The shop ids a customer added to the favourites.
    std::set<std::string> favouriteShopsOf(const std::string& userId) const;
    // A customer's join applications, in the order sent.
    std::vector<JoinApplication> joinApplicationsOf(const std::string& userId) const;
    const std::filesystem::path& uploadDir() const;
    [[nodiscard]] std::optional<std::string> lastCodeFor(const std::string& phone) const;
    // Called with every SMS code the server sends (phone, code), on the server's thread.
    void setCodeListener(SessionService::CodeListener listener);
    // Called with the name of every form field a handler reads (path, field), on the server's thread.
    using FieldListener = std::function<void(const std::string& path, const std::string& field)>;
    void setFieldListener(FieldListener listener);
    void expireSessions();
    // Moves the server's clock on, for what expires (login codes).
    void advanceClock(std::chrono::seconds by);
    // The customer's order moves into the state, logged as a change; false when there is no such order
    // or the state file could not keep the change.
    [[nodiscard]] bool setOrderStatus(const std::string& userId, const std::string& orderNo, int status);
    // The customer's orders become `count` new ones in state 1, the last placed now.
    void seedOrders(const std::string& userId, int count);
    // The wallet platform's RSA public key (PEM), which checks its payment notices; until one is
    // set every notice is refused.
    void setWalletPublicKey(std::string pem);

    // The next `times` calls of the path get this answer (after what is already scripted for it).
    // The path is one under "rest_2" ("order/add") or the wallet's notice path ("/pay/alipay_notify").
    void script(const std::string& path, const ScriptedAnswer& answer, int times = 1);
    // The latest calls (DemoServerOptions::recordedRequests of them), oldest first.
    std::vector<ReceivedRequest> requests() const;
    std::vector<ReceivedRequest> requestsTo(const std::string& path) const;
    void clearRequests();
    // The bytes of text the request record holds.
    std::size_t recordedBytes() const;

private:
    struct Impl;
    static kit::Result<std::unique_ptr<Impl>> makeImpl(DemoServerOptions options);
    static std::unique_ptr<Impl> makeImplOrThrow(DemoServerOptions options);
    explicit DemoServer(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

}  // namespace demo
