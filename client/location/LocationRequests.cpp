/*
 * Strips trailing slashes from the server base, so a base ending in "/" still gives "base/rest_2/"
 * plus the path.
 */
#include "client/location/LocationRequests.h"

#include "client/core/AppSettings.h"

namespace qb {

std::string LocationRequests::requestAddress(const std::string& path) {
    std::string base = AppSettings().serverBase();
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/rest_2/" + path;
}

}  // namespace qb
