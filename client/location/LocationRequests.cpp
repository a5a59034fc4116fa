#include "client/location/LocationRequests.h"

#include "kit/base/Settings.h"

namespace qb {

std::string LocationRequests::requestAddress(const std::string& path) {
    std::string base = kit::Settings::current().serverBase();
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/rest_2/" + path;
}

}  // namespace qb
