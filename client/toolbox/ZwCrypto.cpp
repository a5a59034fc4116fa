/*
 * Runs single DES in ECB mode through OpenSSL's EVP interface, with the legacy and default
 * providers loaded once by the shared instance. The two static helpers both wrap the one cipher
 * routine. Encryption turns the output bytes into visible text through transformToVisibleString.
 * Decryption first turns the hex into bytes, then rejects any result that is not valid UTF-8.
 */
#include "client/toolbox/ZwCrypto.h"

#include <memory>

#include <openssl/evp.h>
#include <openssl/provider.h>

#include "client/toolbox/Binary.h"
#include "kit/base/Utf16.h"

namespace qb {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
using Cipher = std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)>;

}  // namespace

// DES is only in the legacy provider; the default one stays loaded for everything else.
struct ZwCrypto::Providers {
    OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER* standard = OSSL_PROVIDER_load(nullptr, "default");
    ~Providers() {
        if (legacy) OSSL_PROVIDER_unload(legacy);
        if (standard) OSSL_PROVIDER_unload(standard);
    }
};

ZwCrypto::ZwCrypto() : providers_(std::make_unique<Providers>()) {}

ZwCrypto::~ZwCrypto() = default;

ZwCrypto& ZwCrypto::shared() {
    static ZwCrypto instance;
    return instance;
}

std::optional<std::string> ZwCrypto::DesCryptWithOperation(Operation operation, std::string_view bytes,
                                                           std::string_view key) const {
    // The cipher reads exactly 8 key bytes, so a shorter key is refused before anything is
    // fetched; without the legacy provider, DES-ECB cannot be fetched at all.
    if (key.size() < kKeySize || !providers_->legacy) return std::nullopt;
    Cipher cipher(EVP_CIPHER_fetch(nullptr, "DES-ECB", nullptr), &EVP_CIPHER_free);
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!cipher || !context) return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex2(context.get(), cipher.get(), keyBytes, nullptr, operation == Encrypt ? 1 : 0,
                           nullptr) != 1)
        return std::nullopt;

    // Room for the input and one block of padding, as the cipher writes at most that much.
    std::string output((bytes.size() + kKeySize) / kKeySize * kKeySize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0, last = 0;
    if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(bytes.data()),
                         int(bytes.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + written, &last) != 1)
        return std::nullopt;
    // Padding is on by default, so enciphering adds 1 to 8 bytes (13 input bytes fill the 16-byte
    // buffer) and deciphering strips them; the string shrinks to what the two calls wrote.
    output.resize(std::size_t(written) + std::size_t(last));
    return output;
}

std::string ZwCrypto::DesEncryptString(std::string_view plain, std::string_view WithKey) {
    auto cipher = shared().DesCryptWithOperation(Encrypt, plain, WithKey);
    return cipher ? transformToVisibleString(*cipher) : std::string();
}

std::optional<std::string> ZwCrypto::DesDecryptString(std::string_view hex, std::string_view WithKey) {
    auto plain = shared().DesCryptWithOperation(Decrypt, transformToBinaryData(hex), WithKey);
    // A deciphering that succeeds can still produce arbitrary bytes, so only text that is valid
    // UTF-8 is returned.
    if (!plain || !kit::Utf16::isValidUtf8(*plain)) return std::nullopt;
    return plain;
}

}  // namespace qb
