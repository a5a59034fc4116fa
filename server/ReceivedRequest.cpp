/*
 * Accessors of a received request that read a missing field or header as the empty text; headers
 * are looked up ignoring ASCII case.
 */
#include "server/ReceivedRequest.h"

#include <algorithm>
#include <cctype>

namespace demo {

bool CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const {
    // Compares after tolower byte by byte, so "Token" and "token" name one header.
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

static std::string valueIn(const auto& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second;
}

std::string ReceivedRequest::field(const std::string& name) const {
    return valueIn(fields, name);
}

std::string ReceivedRequest::header(const std::string& name) const {
    return valueIn(headers, name);
}

}  // namespace demo
