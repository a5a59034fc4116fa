/*
 * Computes the MD5 digest of a byte string with OpenSSL's EVP interface and returns it as
 * lower-case hex, using an algorithm handle that is fetched once and kept until the program exits.
 */
#include "kit/base/Md5.h"

#include <openssl/evp.h>

#include <memory>

namespace kit {

namespace {

// Fetched once: looking the algorithm up on every call costs more than hashing a signed form.
const EVP_MD* md5Algorithm() {
    static std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> algorithm(EVP_MD_fetch(nullptr, "MD5", nullptr),
                                                                     &EVP_MD_free);
    return algorithm.get();
}

}  // namespace

std::string md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // md5Algorithm is called twice but fetches only once. Any failed step, including a failed
    // fetch, returns an empty string rather than a partial digest.
    if (!context || !md5Algorithm() || !EVP_DigestInit_ex(context.get(), md5Algorithm(), nullptr) ||
        !EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) ||
        !EVP_DigestFinal_ex(context.get(), digest, &size))
        return {};
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // High nibble first: 0x0F gives "0f", so a 16-byte MD5 digest becomes 32 characters.
        hex += kHexDigits[digest[i] >> 4];
        hex += kHexDigits[digest[i] & 0xF];
    }
    return hex;
}

}  // namespace kit
