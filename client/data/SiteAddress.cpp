/*
 * Builds addresses on the configured site host and decides which addresses belong to it, so that
 * the session's token and user id are sent as the site's "assertion" only for those addresses.
 * Query fields are joined after a single "?" and each value is escaped first.
 */
#include "client/data/SiteAddress.h"

#include <algorithm>
#include <cctype>

#include "client/data/AppSettings.h"
#include "client/data/NetString.h"
#include "client/data/User.h"

namespace qb {

namespace {

// Trailing slashes of the setting are dropped, so the character right after the host is the one
// that ends it or starts the path.
std::string siteHost() {
    std::string host = AppSettings().siteHost();
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}

// The four-iterator std::equal also requires equal lengths; letters are compared without case.
bool sameLetters(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string queryValue(const std::string& text) {
    // The predicate accepts only letters, digits and "-", ".", "_" and "~", so "&", "=" and "#"
    // never pass.
    return percentEncoded(text, [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
    });
}

}  // namespace

std::string siteAddress(const std::string& path) {
    return siteHost() + path;
}

bool isSiteAddress(const std::string& address) {
    auto host = siteHost();
    if (host.empty() || address.size() < host.size() || !sameLetters(address.substr(0, host.size()), host))
        return false;
    // The bare host matches. An address that goes on with more host letters, such as the host
    // followed by ".more", is refused by the next check.
    if (address.size() == host.size()) return true;
    char next = address[host.size()];
    return next == '/' || next == '?' || next == '#';
}

std::string siteAssertion(const std::string& address) {
    const auto& user = User::shareInstance();
    if (!user.isLogin() || !isSiteAddress(address)) return "0";
    // Without a token this is the user id alone.
    return user.token().value_or("") + user.user_id();
}

std::string withQuery(std::string address, const std::vector<std::pair<std::string, std::string>>& fields) {
    char separator = '?';
    // Keys are appended as given. With no fields the address comes back unchanged.
    for (const auto& [key, value] : fields) {
        address += separator;
        address += key;
        address += '=';
        address += queryValue(value);
        separator = '&';
    }
    return address;
}

}  // namespace qb
