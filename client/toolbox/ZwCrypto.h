#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qb {

// Single DES in ECB mode with PKCS#7 padding, under a key text the caller supplies (its first 8
// UTF-8 bytes). The app holds no key of its own. Enciphered texts are upper-case hexadecimal.
// One shared instance keeps OpenSSL's legacy provider, where DES lives, loaded for the run.
class ZwCrypto {
public:
    enum Operation { Encrypt = 0, Decrypt = 1 };
    static constexpr std::size_t kKeySize = 8;

    static ZwCrypto& shared();

    // The hexadecimal cipher text; empty when enciphering fails (a key shorter than 8 bytes).
    static std::string DesEncryptString(std::string_view plain, std::string_view WithKey);
    // The plain text; none when deciphering fails or the result is not UTF-8.
    static std::optional<std::string> DesDecryptString(std::string_view hex, std::string_view WithKey);

    // The cipher's output bytes; none on failure. A key shorter than 8 bytes is refused.
    std::optional<std::string> DesCryptWithOperation(Operation operation, std::string_view bytes,
                                                     std::string_view key) const;

    ZwCrypto(const ZwCrypto&) = delete;
    ZwCrypto& operator=(const ZwCrypto&) = delete;

private:
    ZwCrypto();
    ~ZwCrypto();

    struct Providers;
    std::unique_ptr<Providers> providers_;
};

}  // namespace qb
