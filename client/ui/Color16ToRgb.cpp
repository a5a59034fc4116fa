/*
 * Turns colour text into an opaque colour: the text is trimmed and upper-cased, one leading 0X and
 * then one # may be dropped, and the three remaining digit pairs become the red, green and blue
 * channels.
 */
#include "client/ui/Color16ToRgb.h"

#include <cctype>
#include <string>

namespace qb {

namespace {

std::string trimmedUpper(std::string_view text) {
    auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    std::string upper(text);
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// The pair read up to its first non-hexadecimal character.
int hexPair(std::string_view pair) {
    int value = 0;
    for (char c : pair) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) break;
        // Only 'A' to 'F' reach the letter branch, because the text was upper-cased first: "AC"
        // gives 10 * 16 + 12 = 172.
        value = value * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'A' + 10);
    }
    return value;
}

}  // namespace

kit::Color colorWithHexString(std::string_view text) {
    std::string hex = trimmedUpper(text);
    if (hex.size() < 6) return kit::Color::clear();
    if (hex.starts_with("0X")) hex.erase(0, 2);
    if (hex.starts_with("#")) hex.erase(0, 1);
    // Exactly six digits must remain: "#39AC69" becomes "39AC69", read as 57, 172, 105.
    if (hex.size() != 6) return kit::Color::clear();
    std::string_view digits = hex;
    return kit::Color::rgb255(hexPair(digits.substr(0, 2)), hexPair(digits.substr(2, 2)),
                              hexPair(digits.substr(4, 2)));
}

}  // namespace qb
