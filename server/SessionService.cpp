#include "server/SessionService.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <ctime>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include "kit/base/Digest.h"
#include "kit/base/Log.h"
#include "server/Envelope.h"

namespace demo {

namespace {

constexpr const char* kWrongCode = "验证码错误";
constexpr const char* kCodeGone = "验证码已失效，请重新获取";
constexpr const char* kTooManyTries = "尝试次数过多，请稍后再试";

constexpr std::size_t kTokenBytes = 16;

[[noreturn]] void refuseCode(const char* msg) {
    throw CallError(EnvelopeCode::WrongAuthCode, msg);
}

// Tokens and codes come from the system's random source: one seen must tell nothing of the others.
void fillRandom(void* bytes, std::size_t size) {
    if (RAND_bytes(static_cast<unsigned char*>(bytes), int(size)) != 1)
        throw std::runtime_error("the system's random source failed");
}

// 128 random bits as 32 lower-case hexadecimal digits.
std::string newToken() {
    std::array<unsigned char, kTokenBytes> bytes{};
    fillRandom(bytes.data(), bytes.size());
    return kit::hexText(bytes);
}

// Four digits, every one of the 9000 codes as likely: a draw past the last whole multiple of 9000
// is drawn again rather than folded onto the low codes.
std::string newCode() {
    constexpr std::uint32_t kCodes = 9000;
    constexpr std::uint32_t kUsable = std::numeric_limits<std::uint32_t>::max() / kCodes * kCodes;
    std::uint32_t draw = kUsable;
    while (draw >= kUsable) fillRandom(&draw, sizeof draw);
    return std::to_string(1000 + draw % kCodes);
}

}  // namespace

SessionService::SessionService(const ServerClock& clock, StateStore& store) : clock_(clock), store_(store) {}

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
    // Four digits: the login page's code field takes at most four characters.
    auto code = newCode();
    CodeListener listener;
    {
        std::lock_guard lock(mutex_);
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

nlohmann::json SessionService::quickLoad(const Call& call) {
    auto phone = validPhone(call);
    auto code = call.requiredField("code");
    {
        std::lock_guard lock(mutex_);
        checkCode(phone, code);
    }
    auto [userId, registeredAt] = customerOf(phone);
    auto token = newToken();
    store_.query("INSERT INTO sessions (token_hash, user_id) VALUES (?1, ?2)", kit::sha256Hex(token), userId)
        .run();
    return Envelope::ok({
        {"token", token},
        {"user_id", userId},
        {"user_avatar", ""},
        {"user_regtime", registeredAt},
        {"user_score", "0"},
        {"provinceId", "18"},
    });
}

std::pair<long long, std::string> SessionService::customerOf(const std::string& phone) {
    auto known = store_.query("SELECT user_id, registered_at FROM customers WHERE phone = ?1", phone);
    if (known.next()) return {known.number(0), known.text(1)};
    auto userId = store_.nextId("customers", kFirstUserId);
    auto registeredAt = nowText();
    store_
        .query("INSERT INTO customers (phone, user_id, registered_at) VALUES (?1, ?2, ?3)", phone, userId,
               registeredAt)
        .run();
    return {userId, registeredAt};
}

// Every refused try counts towards the phone's hour, whatever the code it was sent (or none). A code
// that is voided or expired says so, so that the customer asks for a new one rather than retyping.
void SessionService::checkCode(const std::string& phone, const std::string& code) {
    auto now = clock_.now();
    auto& tries = wrongTries_[phone];
    while (!tries.empty() && tries.front() <= now - kTriesWindow) tries.pop_front();
    if (tries.size() >= std::size_t(kTriesPerPhone)) refuseCode(kTooManyTries);
    auto sent = codes_.find(phone);
    bool live = sent != codes_.end() && sent->second.isLive(now);
    if (live && sent->second.code == code) {
        codes_.erase(sent);
        wrongTries_.erase(phone);
        return;
    }
    tries.push_back(now);
    if (sent == codes_.end()) refuseCode(kWrongCode);
    if (!live) refuseCode(kCodeGone);
    if (++sent->second.wrongTries >= kTriesPerCode) sent->second.voided = true;
    refuseCode(kWrongCode);
}

nlohmann::json SessionService::logOut(const Call& call) {
    if (userFor(call.request.header("Token"), call.request.header("Uid")))
        store_
            .query("DELETE FROM sessions WHERE token_hash = ?1", kit::sha256Hex(call.request.header("Token")))
            .run();
    return Envelope::ok({{"msg", "ok"}});
}

// The uid must be the session's user id as the server wrote it, digit for digit.
std::optional<std::string> SessionService::userFor(const std::string& token, const std::string& uid) {
    auto session = store_.query("SELECT user_id FROM sessions WHERE token_hash = ?1", kit::sha256Hex(token));
    if (!session.next() || std::to_string(session.number(0)) != uid) return std::nullopt;
    return uid;
}

std::optional<std::string> SessionService::lastCodeFor(const std::string& phone) const {
    std::lock_guard lock(mutex_);
    auto code = codes_.find(phone);
    if (code == codes_.end() || !code->second.isLive(clock_.now())) return std::nullopt;
    return code->second.code;
}

void SessionService::expireSessions() {
    store_.query("DELETE FROM sessions").run();
}

void SessionService::forgetCodes() {
    std::lock_guard lock(mutex_);
    codes_.clear();
    wrongTries_.clear();
}

}  // namespace demo
