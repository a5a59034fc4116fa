#include "sim/PaymentKeys.h"

#include <future>

#include "kit/base/FileManager.h"
#include "kit/base/Log.h"
#include "kit/base/RsaSignature.h"

namespace sim {

namespace {

constexpr int kKeyBits = 1024;

// "<name>.pem" (PKCS#8) and "<name>.pub.pem" in the folder, made when missing.
bool ensurePair(const std::filesystem::path& folder, const std::string& name) {
    auto privateFile = folder / (name + ".pem");
    auto publicFile = folder / (name + ".pub.pem");
    bool hasPrivate = kit::FileManager::exists(privateFile);
    if (hasPrivate && kit::FileManager::exists(publicFile)) return true;
    auto pair = hasPrivate
                    ? kit::RsaKeyPair::fromPrivatePem(kit::FileManager::readFile(privateFile).value_or(""))
                    : kit::RsaKeyPair::generate(kKeyBits);
    if (!pair || (!hasPrivate && kit::FileManager::writeAtomically(privateFile, pair->privatePem)))
        return false;
    return !kit::FileManager::writeAtomically(publicFile, pair->publicPem);
}

// The merchant's and the platform's pairs. A new home makes both, a good part of its start: side by
// side they take half the time.
bool ensurePairs(const std::filesystem::path& folder) {
    auto platform = std::async(std::launch::async, [&folder] { return ensurePair(folder, "platform"); });
    bool merchant = ensurePair(folder, "merchant");
    return platform.get() && merchant;
}

// The PKCS#8 Base64 of a PEM file on one line, as the app's settings take the key.
bool ensureOneLineKey(const std::filesystem::path& pemFile, const std::filesystem::path& lineFile) {
    if (kit::FileManager::exists(lineFile)) return true;
    auto pem = kit::FileManager::readFile(pemFile);
    if (!pem) return false;
    std::string line;
    auto start = pem->find('\n') + 1;
    auto end = pem->find("-----END");
    for (auto i = start; i < end && i < pem->size(); ++i)
        if ((*pem)[i] != '\n' && (*pem)[i] != '\r') line += (*pem)[i];
    return !kit::FileManager::writeAtomically(lineFile, line + "\n");
}

}  // namespace

std::optional<PaymentKeys> PaymentKeys::prepare(const std::filesystem::path& folder) {
    PaymentKeys keys;
    keys.merchantKeyFile = folder / "merchant.key";
    if (kit::FileManager::createDirectories(folder) || !ensurePairs(folder) ||
        !ensureOneLineKey(folder / "merchant.pem", keys.merchantKeyFile)) {
        kit::log("host: no payment keys: the wallet cannot be paid");
        return std::nullopt;
    }
    keys.merchantPublicPem = kit::FileManager::readFile(folder / "merchant.pub.pem").value_or("");
    keys.platformPrivatePem = kit::FileManager::readFile(folder / "platform.pem").value_or("");
    keys.platformPublicKeyFile = std::filesystem::absolute(folder / "platform.pub.pem");
    keys.platformPublicPem = kit::FileManager::readFile(keys.platformPublicKeyFile).value_or("");
    return keys;
}

}  // namespace sim
