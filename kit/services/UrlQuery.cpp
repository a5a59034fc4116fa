/*
 * Splits a URL into scheme, host and query parameters, and decodes each parameter name and value
 * with the same percent-decoding. Parsing stops early when there is no colon or no question mark,
 * and the parts after that point stay empty.
 */
#include "kit/services/UrlQuery.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace kit {

namespace {

// The byte of the two hexadecimal digits at `digits`, or nothing when they are not two such digits.
std::optional<unsigned char> escapedByte(const char* digits) {
    unsigned char byte = 0;
    // from_chars may read one or two digits, so end must land after both: in "%4z" only one digit
    // is read and the escape is refused.
    auto [end, error] = std::from_chars(digits, digits + 2, byte, 16);
    if (error != std::errc() || end != digits + 2) return std::nullopt;
    return byte;
}

}  // namespace

std::string UrlQuery::percentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: in "a%4" the "%" and "4" are copied as they are.
        auto byte = text[i] == '%' && i + 2 < text.size() ? escapedByte(&text[i + 1]) : std::nullopt;
        if (byte) {
            out += char(*byte);
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

UrlQuery UrlQuery::parse(const std::string& url) {
    UrlQuery query;
    auto schemeEnd = url.find(':');
    if (schemeEnd == std::string::npos) return query;
    query.scheme = url.substr(0, schemeEnd);
    auto rest = url.substr(schemeEnd + 1);
    if (rest.starts_with("//")) rest = rest.substr(2);
    auto questionMark = rest.find('?');
    auto hostEnd = std::min(rest.find('/'), questionMark);
    query.host = rest.substr(0, hostEnd);
    if (questionMark == std::string::npos) return query;
    auto pairs = rest.substr(questionMark + 1);
    // The `<=` also visits the empty piece after a trailing "&". Empty pieces are skipped, a name
    // without "=" gets an empty value, and a repeated name keeps its last value: "a=1&&b&a=2"
    // gives a="2", b="".
    for (std::size_t start = 0; start <= pairs.size();) {
        auto end = std::min(pairs.find('&', start), pairs.size());
        auto pair = pairs.substr(start, end - start);
        auto equals = pair.find('=');
        if (!pair.empty())
            query.parameters[percentDecoded(pair.substr(0, equals))] =
                equals == std::string::npos ? std::string() : percentDecoded(pair.substr(equals + 1));
        // After the last piece, end equals pairs.size(), so start passes it and the loop ends.
        start = end + 1;
    }
    return query;
}

std::string UrlQuery::value(const std::string& name) const {
    auto it = parameters.find(name);
    return it == parameters.end() ? std::string() : it->second;
}

}  // namespace kit
