#include "server/SessionService.h"

#include "kit/base/Digest.h"
#include "kit/base/Log.h"
#include "server/Envelope.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

namespace demo {

namespace {

constexpr const char* kWrongCode = "验证码错误";
constexpr const char* kCodeGone = "验证码已失效，请重新获取";
constexpr const char* kTooManyTries = "尝试次数过多，请稍后再试";

[[noreturn]] void refuseCode(const char* msg) {
    throw CallError(EnvelopeCode::WrongAuthCode, msg);
}

}  // namespace

SessionService::SessionService(const ServerClock& clock) : clock_(clock), random_(std::random_device{}()) {}

void SessionService::addRoutes(RouteTable& routes) {
    routes.add("public/send_auth_code", Access::Public,
               [this](const Call& call) { return sendAuthCode(call); });
    routes.add("user/quick_load", Access::Public, [this](const Call& call) { return quickLoad(call); });
    // Public on purpose: logging out with a stale token must not send the client to the login page.
    routes.add("user/log_out", Access::Public, [this](const Call& call) { return logOut(call); });
}

std::string SessionService::validPhone(const Call& call) const {
    auto phone = call.requiredField("mobile");
    bool valid = phone.size() == 11 && phone[0] == '1' &&
                 std::all_of(phone.begin(), phone.end(), [](unsigned char c) { return std::isdigit(c); });
    if (!valid) throw CallError(EnvelopeCode::BadField, "手机号码格式不正确");
    return phone;
}

nlohmann::json SessionService::sendAuthCode(const Call& call) {
    auto phone = validPhone(call);
    std::string code;
    CodeListener listener;
    {
        std::lock_guard lock(mutex_);
        // Four digits: the login page's code field takes at most four characters.
        code = std::to_string(std::uniform_int_distribution<int>(1000, 9999)(random_));
        codes_[phone] = {code, clock_.now()};
        listener = codeListener_;
    }
    kit::log("auth code for " + phone + ": " + code);
    if (listener) listener(phone, code);
    return Envelope::ok({{"msg", "验证码已发送"}});
}

void SessionService::setCodeListener(CodeListener listener) {
    std::lock_guard lock(mutex_);
    codeListener_ = std::move(listener);
}

static std::string nowText() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

std::string SessionService::newToken() {
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random_()),
                  static_cast<unsigned long long>(random_()));
    return text;
}

nlohmann::json SessionService::quickLoad(const Call& call) {
    auto phone = validPhone(call);
    auto code = call.requiredField("code");
    std::lock_guard lock(mutex_);
    checkCode(phone, code);

    auto [account, isNew] = accounts_.try_emplace(phone);
    if (isNew) account->second = Account{nextUserId_++, nowText()};
    auto token = newToken();
    sessions_[kit::sha256Hex(token)] = account->second.userId;
    return Envelope::ok({
        {"token", token},
        {"user_id", account->second.userId},
        {"user_avatar", ""},
        {"user_regtime", account->second.registeredAt},
        {"user_score", "0"},
        {"provinceId", "18"},
    });
}

void SessionService::checkCode(const std::string& phone, const std::string& code) {
    auto now = clock_.now();
    auto& tries = wrongTries_[phone];
    while (!tries.empty() && tries.front() <= now - kTriesWindow) tries.pop_front();
    if (tries.size() >= std::size_t(kTriesPerPhone)) refuseCode(kTooManyTries);
    auto sent = codes_.find(phone);
    if (sent == codes_.end()) refuseCode(kWrongCode);
    if (sent->second.sentAt + kCodeLifetime <= now) {
        codes_.erase(sent);
        refuseCode(kCodeGone);
    }
    if (sent->second.code == code) {
        codes_.erase(sent);
        wrongTries_.erase(phone);
        return;
    }
    tries.push_back(now);
    if (++sent->second.wrongTries >= kTriesPerCode) codes_.erase(sent);
    refuseCode(kWrongCode);
}

nlohmann::json SessionService::logOut(const Call& call) {
    std::lock_guard lock(mutex_);
    auto session = sessions_.find(kit::sha256Hex(call.request.header("Token")));
    if (session != sessions_.end() && std::to_string(session->second) == call.request.header("Uid"))
        sessions_.erase(session);
    return Envelope::ok({{"msg", "ok"}});
}

std::optional<std::string> SessionService::userFor(const std::string& token, const std::string& uid) const {
    std::lock_guard lock(mutex_);
    auto session = sessions_.find(kit::sha256Hex(token));
    if (session == sessions_.end() || std::to_string(session->second) != uid) return std::nullopt;
    return uid;
}

std::optional<std::string> SessionService::lastCodeFor(const std::string& phone) const {
    std::lock_guard lock(mutex_);
    auto code = codes_.find(phone);
    if (code == codes_.end()) return std::nullopt;
    return code->second.code;
}

void SessionService::expireSessions() {
    std::lock_guard lock(mutex_);
    sessions_.clear();
}

void SessionService::reset() {
    std::lock_guard lock(mutex_);
    codes_.clear();
    wrongTries_.clear();
    accounts_.clear();
    sessions_.clear();
    nextUserId_ = kFirstUserId;
}

nlohmann::json SessionService::state() const {
    std::lock_guard lock(mutex_);
    return {{"accounts", accounts_}, {"sessions", sessions_}, {"nextUserId", nextUserId_}};
}

void SessionService::restore(const nlohmann::json& state) {
    std::lock_guard lock(mutex_);
    state.at("accounts").get_to(accounts_);
    state.at("sessions").get_to(sessions_);
    state.at("nextUserId").get_to(nextUserId_);
}

}  // namespace demo
