#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kit {

// RSA signatures over the SHA-1 digest (PKCS #1 v1.5), the format the wallet platforms use.
// Keys are PEM texts: a private key in PKCS#8 (or traditional RSA) form, a public key as
// SubjectPublicKeyInfo.
struct RsaSignature {
    enum class Failure { None, UnreadableKey, UnsoundKey, Signing };

    std::string bytes;  // the raw signature; empty on failure
    Failure failure = Failure::None;

    bool isSigned() const { return failure == Failure::None; }

    // Reads the key (it must be an RSA key that passes its consistency check) and signs `data`.
    static RsaSignature sha1(const std::string& privateKeyPem, std::string_view data);
    // Whether `signature` is the public key's owner's SHA-1 signature of `data`.
    [[nodiscard]] static bool verifySha1(const std::string& publicKeyPem, std::string_view data,
                                         std::string_view signature);
};

// An RSA key pair as PEM texts, in the forms RsaSignature reads: the private key in PKCS#8, the
// public one as SubjectPublicKeyInfo.
struct RsaKeyPair {
    std::string privatePem;
    std::string publicPem;

    // A new pair from the system's random source; none when it cannot be made.
    static std::optional<RsaKeyPair> generate(int bits);
    // The pair of a private key; none when the key cannot be read.
    static std::optional<RsaKeyPair> fromPrivatePem(const std::string& privatePem);
};

}  // namespace kit
