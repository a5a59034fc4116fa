#include "kit/base/Digest.h"

#include <openssl/evp.h>

#include <memory>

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

std::string digestHex(const EVP_MD* algorithm, std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || !algorithm || !EVP_DigestInit_ex(context.get(), algorithm, nullptr) ||
        !EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) ||
        !EVP_DigestFinal_ex(context.get(), digest, &size))
        return {};
    return hexText({digest, size});
}

}  // namespace

std::string hexText(std::span<const unsigned char> bytes) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        hex += kHexDigits[byte >> 4];
        hex += kHexDigits[byte & 0xF];
    }
    return hex;
}

std::string md5Hex(std::string_view bytes) {
    return digestHex(md5Algorithm(), bytes);
}

std::string sha256Hex(std::string_view bytes) {
    return digestHex(sha256Algorithm(), bytes);
}

}  // namespace kit
