#include "sim/PaymentKeys.h"

#include <cstdlib>

#include "kit/base/FileManager.h"
#include "kit/base/Log.h"

namespace sim {

namespace {

bool run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// "<name>.pem" (PKCS#8) and "<name>.pub.pem" in the folder, made when missing.
bool ensurePair(const std::filesystem::path& folder, const std::string& name) {
    auto privateFile = folder / (name + ".pem");
    auto publicFile = folder / (name + ".pub.pem");
    if (!kit::FileManager::exists(privateFile) &&
        !run("umask 077 && openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:1024 -out " + quoted(privateFile)))
        return false;
    return kit::FileManager::exists(publicFile) ||
           run("openssl pkey -in " + quoted(privateFile) + " -pubout -out " + quoted(publicFile));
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
    if (kit::FileManager::createDirectories(folder) || !ensurePair(folder, "merchant") ||
        !ensurePair(folder, "platform") || !ensureOneLineKey(folder / "merchant.pem", keys.merchantKeyFile)) {
        kit::log("host: no payment keys (is openssl installed?): the wallet cannot be paid");
        return std::nullopt;
    }
    keys.merchantPublicPem = kit::FileManager::readFile(folder / "merchant.pub.pem").value_or("");
    keys.platformPrivatePem = kit::FileManager::readFile(folder / "platform.pem").value_or("");
    keys.platformPublicPem = kit::FileManager::readFile(folder / "platform.pub.pem").value_or("");
    return keys;
}

}  // namespace sim
