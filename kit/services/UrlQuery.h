#pragma once

#include <map>
#include <string>

namespace kit {

// The parts of a URL the vendor clients look at: "scheme://host/path?a=1&b=2" (values decoded).
struct UrlQuery {
    std::string scheme;
    std::string host;
    std::map<std::string, std::string> parameters;

    static UrlQuery parse(const std::string& url);
    // "%XX" escapes decoded, "+" read as a space. A "%" not followed by two hexadecimal digits
    // stays as it is.
    static std::string percentDecoded(const std::string& text);
    std::string value(const std::string& name) const;
};

}  // namespace kit
