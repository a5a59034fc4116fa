/*
 * Percent-encodes text for requests, byte by byte, choosing the escaping rule by the device's
 * system version.
 */
#include "client/data/NetString.h"

#include <cstdio>
#include <cstdlib>

#include "kit/base/Device.h"

namespace qb {

namespace {

bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// What the older URL escaping leaves: letters, digits and the marks a URL may carry.
bool isAllowedInURL(unsigned char c) {
    static constexpr std::string_view kMarks = "!$&'()*+,-./:;=?@_~#";
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           kMarks.find(char(c)) != std::string_view::npos;
}

int majorVersion(const std::string& version) {
    return std::atoi(version.c_str());
}

}  // namespace

// Multi-byte UTF-8 characters are escaped one byte at a time, so "é" becomes "%C3%A9".
std::string percentEncoded(std::string_view text, const std::function<bool(unsigned char)>& keep) {
    std::string encoded;
    for (unsigned char c : text) {
        if (keep(c)) {
            encoded += char(c);
        } else {
            char hex[4];
            // Two upper-case hex digits: a space becomes "%20".
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            encoded += hex;
        }
    }
    return encoded;
}

std::string toNetUTF8String(std::string_view text) {
    // From major version 9 on, only control bytes are escaped and spaces and non-ASCII bytes pass
    // through. atoi reads "10.3" as 10, and an unreadable version reads as 0, which selects the
    // older escaping.
    if (majorVersion(kit::Device::current().systemVersion()) >= 9) return percentEncoded(text, isControl);
    return urlEscaped(text);
}

std::string urlEscaped(std::string_view text) {
    return percentEncoded(text, isAllowedInURL);
}

}  // namespace qb
