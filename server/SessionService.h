#pragma once

#include "server/RouteTable.h"

#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>

namespace demo {

// SMS-code login and the sessions it opens: "public/send_auth_code", "user/quick_load",
// "user/log_out". A session is a token bound to a user id; calls that need a login carry both in
// the "Token" and "Uid" headers.
class SessionService {
public:
    // Told of every code sent (the phone, the code), on the server's thread.
    using CodeListener = std::function<void(const std::string& phone, const std::string& code)>;

    SessionService();

    void addRoutes(RouteTable& routes);

    // The user id of the session that the headers name, or nothing when it is unknown or expired.
    [[nodiscard]] std::optional<std::string> userFor(const std::string& token, const std::string& uid) const;
    // The code last sent to the phone and not yet used.
    [[nodiscard]] std::optional<std::string> lastCodeFor(const std::string& phone) const;
    // Every open session expires (the client must log in again); users and codes stay.
    void expireSessions();
    void reset();
    void setCodeListener(CodeListener listener);
    // The users and their sessions, for the state file; codes belong to the run that sent them.
    nlohmann::json state() const;
    void restore(const nlohmann::json& state);

private:
    static constexpr int kFirstUserId = 10001;

    struct Account {
        int userId = 0;
        std::string registeredAt;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE(Account, userId, registeredAt)
    };

    nlohmann::json sendAuthCode(const Call& call);
    nlohmann::json quickLoad(const Call& call);
    nlohmann::json logOut(const Call& call);
    std::string validPhone(const Call& call) const;
    std::string newToken();

    mutable std::mutex mutex_;
    std::mt19937_64 random_;
    std::map<std::string, std::string> codes_;  // phone -> code
    std::map<std::string, Account> accounts_;   // phone -> account
    // SHA-256 of the token -> user id: what is kept of a session gives no one its token.
    std::map<std::string, int> sessions_;
    int nextUserId_ = kFirstUserId;
    CodeListener codeListener_;
};

}  // namespace demo
