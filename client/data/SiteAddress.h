#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qb {

// An address on the chain's site: the configured site host followed by `path` (site::kDownload).
std::string siteAddress(const std::string& path);

// Whether `address` lies on the configured site host: same scheme, host and port, then the end, a
// path, a query or a fragment. Nothing does while no site host is configured.
bool isSiteAddress(const std::string& address);

// What the site's pages take as "assertion": the session's token directly followed by its user id,
// for an address on the site while logged in; "0" for any other address or a visitor, so that the
// session never travels to another host.
std::string siteAssertion(const std::string& address);

// `address`, "?" and the fields as key=value joined by "&", every value percent-escaped so that
// none can add or change a field. The "?" comes also when the address already holds a query.
std::string withQuery(std::string address, const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace qb
