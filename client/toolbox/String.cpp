/*
 * Converts raw bytes to UTF-8 strings. UTF-8 input is validated and copied unchanged. UTF-16 input
 * is decoded unit by unit, with surrogate pairs combined, and each code point is appended as UTF-8
 * through kit::appendUtf8.
 */
#include "client/toolbox/String.h"

#include "kit/base/Utf16.h"
#include "kit/gfx/Utf8.h"

namespace qb {

namespace {

bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}
bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

}  // namespace

std::optional<std::string> toUTF_8_String(std::string_view bytes) {
    if (!kit::Utf16::isValidUtf8(bytes)) return std::nullopt;
    return std::string(bytes);
}

std::optional<std::string> toUTF_16_String(std::string_view bytes) {
    // The length check comes before the byte-order mark is looked at, so an odd length is refused
    // even when a mark is present.
    if (bytes.size() % 2) return std::nullopt;
    bool littleEndian = false;
    if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) {
        // Only FF FE selects little-endian, and the mark is dropped either way.
        littleEndian = bytes[0] == '\xFF';
        bytes.remove_prefix(2);
    }
    auto unitAt = [&](std::size_t i) {
        auto first = char32_t(static_cast<unsigned char>(bytes[i]));
        auto second = char32_t(static_cast<unsigned char>(bytes[i + 1]));
        // The two bytes form one 16-bit unit in the chosen byte order.
        return littleEndian ? second << 8 | first : first << 8 | second;
    };
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t unit = unitAt(i);
        if (isHighSurrogate(unit)) {
            // A high surrogate needs a low one right after it. D83D DE00 combine to 0x10000 +
            // (0x3D << 10) + 0x200 = 0x1F600, and the loop then skips the second unit.
            if (i + 2 >= bytes.size() || !isLowSurrogate(unitAt(i + 2))) return std::nullopt;
            unit = 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00);
            i += 2;
        } else if (isLowSurrogate(unit)) {
            return std::nullopt;
        }
        kit::appendUtf8(text, unit);
    }
    return text;
}

}  // namespace qb
