#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "server/RouteTable.h"
#include "server/ServerClock.h"
#include "server/StateStore.h"

namespace demo {

// SMS-code login and the sessions it opens: "public/send_auth_code", "user/quick_load",
// "user/log_out". A session is a token bound to a user id; calls that need a login carry both in
// the "Token" and "Uid" headers. A code has four digits, so guessing is what a login must stop: a
// code serves kCodeLifetime and kTriesPerCode wrong tries, a phone kTriesPerPhone wrong tries in
// kTriesWindow, whatever codes it was sent. Tokens (128 bits) and codes come from the system's random
// source. Customers and sessions are records of the store; codes and tries belong to the run.
class SessionService {
public:
    // Told of every code sent (the phone, the code), on the server's thread.
    using CodeListener = std::function<void(const std::string& phone, const std::string& code)>;

    static constexpr std::chrono::minutes kCodeLifetime{5};
    static constexpr int kTriesPerCode = 5;
    static constexpr int kTriesPerPhone = 10;
    static constexpr std::chrono::hours kTriesWindow{1};

    SessionService(const ServerClock& clock, StateStore& store);

    void addRoutes(RouteTable& routes);

    // The user id of the session that the headers name, or nothing when it is unknown or expired.
    [[nodiscard]] std::optional<std::string> userFor(const std::string& token, const std::string& uid);
    // The code last sent to the phone while it can still log in: not used, voided or expired.
    [[nodiscard]] std::optional<std::string> lastCodeFor(const std::string& phone) const;
    // Every open session expires (the client must log in again); users and codes stay.
    void expireSessions();
    // Forgets the codes sent and the wrong tries.
    void forgetCodes();
    void setCodeListener(CodeListener listener);

private:
    static constexpr int kFirstUserId = 10001;

    struct SentCode {
        std::string code;
        ServerClock::TimePoint sentAt;
        int wrongTries = 0;
        bool voided = false;  // by kTriesPerCode wrong tries

        // It may still log in: neither voided nor expired.
        bool isLive(ServerClock::TimePoint now) const { return !voided && now < sentAt + kCodeLifetime; }
    };

    nlohmann::json sendAuthCode(const Call& call);
    nlohmann::json quickLoad(const Call& call);
    nlohmann::json logOut(const Call& call);
    std::string validPhone(const Call& call) const;
    // Refuses a login with this code unless it is the phone's live code; call with the mutex held.
    void checkCode(const std::string& phone, const std::string& code);
    // The phone's customer (a new one the first time): the user id and when the customer registered.
    std::pair<long long, std::string> customerOf(const std::string& phone);

    const ServerClock& clock_;
    // A session is kept as the SHA-256 of its token: what is kept gives no one the token.
    StateStore& store_;
    mutable std::mutex mutex_;
    std::map<std::string, SentCode> codes_;                                 // phone -> code
    std::map<std::string, std::deque<ServerClock::TimePoint>> wrongTries_;  // phone -> within kTriesWindow
    CodeListener codeListener_;
};

}  // namespace demo
