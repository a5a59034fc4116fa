/*
 * Joins the configured site host, with any trailing slashes stripped, to the given path to form a
 * site address.
 */
#include "client/core/SiteAddress.h"

#include "client/core/AppSettings.h"

namespace qb {

std::string siteAddress(const std::string& path) {
    std::string host = AppSettings().siteHost();
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + path;
}

}  // namespace qb
