/*
 * Converts between raw bytes and hexadecimal text: each byte becomes two digits looked up in a
 * 16-character table, and each pair of digits is folded back into one byte.
 */
#include "client/toolbox/Binary.h"

namespace qb {

namespace {

unsigned hexValue(char c) {
    if (c >= '0' && c <= '9') return unsigned(c - '0');
    if (c >= 'A' && c <= 'F') return unsigned(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return unsigned(c - 'a' + 10);
    return 0;
}

}  // namespace

std::string transformToVisibleString(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        // The high half comes first, so byte 0xA5 gives 'A' and then '5'.
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

std::string transformToBinaryData(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() / 2);
    // The test i + 1 < size stops before an unpaired last digit, so "ABC" yields one byte.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        bytes += char(hexValue(text[i]) << 4 | hexValue(text[i + 1]));
    return bytes;
}

}  // namespace qb
