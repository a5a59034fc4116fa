#include "client/core/SiteAddress.h"

#include "kit/base/Settings.h"

namespace qb {

std::string siteAddress(const std::string& path) {
    std::string host = kit::Settings::current().siteHost();
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + path;
}

}  // namespace qb
