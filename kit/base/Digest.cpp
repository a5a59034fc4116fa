/*
 * Computes MD5 and SHA-256 digests through OpenSSL's EVP interface and returns them as raw bytes
 * or lower-case hex. Each algorithm is fetched once into a function-local static that frees it at
 * program exit. digestOf makes a fresh context on every call and writes into a stack buffer. The
 * public functions either copy its bytes or pass them to hexText.
 */
#include "kit/base/Digest.h"

#include <memory>

#include <openssl/evp.h>

namespace kit {

namespace {

using Algorithm = std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)>;

// Fetched once: looking the algorithm up on every call costs more than hashing a signed form.
const EVP_MD* md5Algorithm() {
    static Algorithm algorithm(EVP_MD_fetch(nullptr, "MD5", nullptr), &EVP_MD_free);
    return algorithm.get();
}

const EVP_MD* sha256Algorithm() {
    static Algorithm algorithm(EVP_MD_fetch(nullptr, "SHA256", nullptr), &EVP_MD_free);
    return algorithm.get();
}

// A digest on the stack: a signed form is hashed on every call.
struct DigestBytes {
    unsigned char bytes[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    std::span<const unsigned char> view() const { return {bytes, size}; }
};

DigestBytes digestOf(const EVP_MD* algorithm, std::string_view bytes) {
    DigestBytes digest;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // A null context, an algorithm that failed to fetch, or any failed step sets the size to 0, so
    // callers get an empty string or vector rather than part of a digest.
    if (!context || !algorithm || !EVP_DigestInit_ex(context.get(), algorithm, nullptr) ||
        !EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) ||
        !EVP_DigestFinal_ex(context.get(), digest.bytes, &digest.size))
        digest.size = 0;
    return digest;
}

}  // namespace

std::string hexText(std::span<const unsigned char> bytes) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        // High nibble first: the byte 0xA7 gives 'a' then '7'.
        hex += kHexDigits[byte >> 4];
        hex += kHexDigits[byte & 0xF];
    }
    return hex;
}

std::string md5Hex(std::string_view bytes) {
    return hexText(digestOf(md5Algorithm(), bytes).view());
}

std::vector<unsigned char> sha256(std::string_view bytes) {
    auto digest = digestOf(sha256Algorithm(), bytes);
    return {digest.bytes, digest.bytes + digest.size};
}

std::string sha256Hex(std::string_view bytes) {
    return hexText(digestOf(sha256Algorithm(), bytes).view());
}

}  // namespace kit
