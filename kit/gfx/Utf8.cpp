/*
 * Decodes UTF-8 one sequence at a time into characters carrying both byte and UTF-16 offsets,
 * turning each malformed sequence into U+FFFD. It also encodes code points back into UTF-8, and
 * counts UTF-16 length with the same decoder so both agree.
 */
#include "kit/gfx/Utf8.h"

namespace kit {

namespace {

bool isContinuation(unsigned char c) {
    // Continuation bytes have the form 10xxxxxx.
    return (c & 0xC0) == 0x80;
}

// Decodes the sequence at `i`; returns the number of bytes it took and writes the character.
std::size_t decodeOne(std::string_view s, std::size_t i, char32_t& out) {
    auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) {
        out = lead;
        return 1;
    }
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    out = kReplacementCharacter;
    // A stray continuation byte, or a lead above 0xF4 (which could only start something past
    // U+10FFFF), becomes U+FFFD for one byte.
    if (length == 0 || lead > 0xF4) return 1;
    // Keeps the lead's payload bits: the mask is 0x1F for length 2, 0x0F for 3 and 0x07 for 4.
    char32_t value = lead & (0x7F >> length);
    std::size_t taken = 1;
    for (; taken < length; ++taken) {
        // A cut-short sequence consumes only the bytes read so far, so the next byte starts a
        // fresh character. E2 41 gives U+FFFD for one byte, then 'A'.
        if (i + taken >= s.size() || !isContinuation(static_cast<unsigned char>(s[i + taken]))) return taken;
        value = value << 6 | (static_cast<unsigned char>(s[i + taken]) & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Overlong forms, values past U+10FFFF and surrogates give one U+FFFD for the whole sequence;
    // C0 80 decodes to 0, which is below 0x80, so it yields a single U+FFFD over two bytes.
    bool valid = value >= kSmallest[length] && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
    if (valid) out = value;
    return taken;
}

}  // namespace

std::vector<DecodedChar> decodeUtf8(std::string_view utf8) {
    std::vector<DecodedChar> chars;
    chars.reserve(utf8.size());
    std::size_t utf16 = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t ch;
        std::size_t taken = decodeOne(utf8, i, ch);
        chars.push_back({ch, i, utf16});
        // Characters from U+10000 upwards take a surrogate pair, which is two UTF-16 units.
        utf16 += ch >= 0x10000 ? 2 : 1;
        i += taken;
    }
    return chars;
}

void appendUtf8(std::string& out, char32_t ch) {
    // Values that UTF-8 cannot encode are written as U+FFFD.
    if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) ch = kReplacementCharacter;
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | ch >> 6);
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | ch >> 12);
        out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | ch >> 18);
        out += static_cast<char>(0x80 | (ch >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

std::size_t utf16Length(std::string_view utf8) {
    std::size_t length = 0;
    for (auto& c : decodeUtf8(utf8)) length += c.ch >= 0x10000 ? 2 : 1;
    return length;
}

}  // namespace kit
