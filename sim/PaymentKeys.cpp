/*
 * Keeps the merchant's and the platform's RSA pairs as PEM files in one folder, making only what
 * is missing, then a one-line merchant key file derived from the private PEM, and finally reads
 * the PEMs into a PaymentKeys. Files already there are kept, so a home's keys last from run to
 * run. Every write goes through FileManager::writeAtomically.
 */
#include "sim/PaymentKeys.h"

#include <future>

#include "kit/base/FileManager.h"
#include "kit/base/RsaSignature.h"

namespace sim {

namespace {

constexpr int kKeyBits = 1024;

kit::Result<std::string> readKey(const std::filesystem::path& file) {
    auto bytes = kit::FileManager::readFile(file);
    if (!bytes.ok()) return bytes.error().prefixed("cannot read " + file.string() + ": ");
    return bytes;
}

kit::Result<void> writeKey(const std::filesystem::path& file, const std::string& text) {
    auto written = kit::FileManager::writeAtomically(file, text);
    if (!written.ok()) return written.error().prefixed("cannot write " + file.string() + ": ");
    return {};
}

// "<name>.pem" (PKCS#8) and "<name>.pub.pem" in the folder, made when missing.
kit::Result<void> ensurePair(const std::filesystem::path& folder, const std::string& name) {
    auto privateFile = folder / (name + ".pem");
    auto publicFile = folder / (name + ".pub.pem");
    bool hasPrivate = kit::FileManager::exists(privateFile);
    // Both files present: nothing is read or made.
    if (hasPrivate && kit::FileManager::exists(publicFile)) return {};
    std::optional<kit::RsaKeyPair> pair;
    // A private key alone is read back and its public file written again; a public file alone is
    // replaced by a fresh pair.
    if (hasPrivate) {
        pair = kit::RsaKeyPair::fromPrivatePem(KIT_TRY(readKey(privateFile)));
        if (!pair) return kit::Error(privateFile.string() + " holds no private key");
    } else {
        pair = kit::RsaKeyPair::generate(kKeyBits);
        if (!pair) return kit::Error("cannot make the " + name + " key pair");
        // The private file is written first: should the public write fail, the next run derives it
        // from this one.
        KIT_TRY(writeKey(privateFile, pair->privatePem));
    }
    return writeKey(publicFile, pair->publicPem);
}

// The merchant's and the platform's pairs. A new home makes both, a good part of its start: side by
// side they take half the time.
kit::Result<void> ensurePairs(const std::filesystem::path& folder) {
    // The platform's pair is made on another thread; `folder` is taken by reference, which holds
    // because get() waits before returning.
    auto platform = std::async(std::launch::async, [&folder] { return ensurePair(folder, "platform"); });
    auto merchant = ensurePair(folder, "merchant");
    auto platformMade = platform.get();
    // When both fail, the merchant's error is the one told.
    return merchant.ok() ? platformMade : merchant;
}

// The PKCS#8 Base64 of a PEM file on one line, as the app's settings take the key.
kit::Result<void> ensureOneLineKey(const std::filesystem::path& pemFile,
                                   const std::filesystem::path& lineFile) {
    // An existing line file is kept even when the PEM has changed since.
    if (kit::FileManager::exists(lineFile)) return {};
    auto read = readKey(pemFile);
    if (!read.ok()) return read.error();
    const auto& pem = read.value();
    std::string line;
    // Skips the first line (the BEGIN header) and stops at the END line, joining the body lines
    // without their line ends.
    auto start = pem.find('\n') + 1;
    auto end = pem.find("-----END");
    for (auto i = start; i < end && i < pem.size(); ++i)
        if (pem[i] != '\n' && pem[i] != '\r') line += pem[i];
    return writeKey(lineFile, line + "\n");
}

}  // namespace

kit::Result<PaymentKeys> PaymentKeys::prepare(const std::filesystem::path& folder) {
    PaymentKeys keys;
    keys.merchantKeyFile = folder / "merchant.key";
    if (auto made = kit::FileManager::createDirectories(folder); !made.ok())
        return made.error().prefixed("cannot make " + folder.string() + ": ");
    KIT_TRY(ensurePairs(folder));
    KIT_TRY(ensureOneLineKey(folder / "merchant.pem", keys.merchantKeyFile));
    // A read failure here leaves an empty string rather than failing the whole.
    keys.merchantPublicPem = kit::FileManager::readFile(folder / "merchant.pub.pem").valueOr("");
    keys.platformPrivatePem = kit::FileManager::readFile(folder / "platform.pem").valueOr("");
    // Absolute, so the path still holds for a reader with another working folder.
    keys.platformPublicKeyFile = std::filesystem::absolute(folder / "platform.pub.pem");
    keys.platformPublicPem = kit::FileManager::readFile(keys.platformPublicKeyFile).valueOr("");
    return keys;
}

}  // namespace sim
