/*
 * Converts bytes to and from padded standard Base64 through OpenSSL's block coder, sizing each
 * buffer from the length beforehand and trimming it to what the coder reports.
 */
#include "kit/base/Base64.h"

#include <openssl/evp.h>

namespace kit {

std::string base64Encoded(std::string_view bytes) {
    // Four characters per started group of three bytes: 5 bytes give 4 * (7 / 3) = 8.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    text.resize(written < 0 ? 0 : std::size_t(written));
    return text;
}

std::optional<std::string> base64Decoded(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string bytes(3 * (text.size() / 4), '\0');
    int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (written < 0) return std::nullopt;
    // The decoder writes the padding's places as zero bytes.
    std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    // An 8-character text ending in "==" decodes to 6 bytes, of which 4 are kept.
    bytes.resize(std::size_t(written) - padding);
    return bytes;
}

}  // namespace kit
