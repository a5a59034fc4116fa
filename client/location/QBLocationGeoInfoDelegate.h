#pragma once

#include <string>

#include "kit/services/Location.h"

namespace qb {

class QBLocationGeoInfo;

// What a QBLocationGeoInfo tells the page that made it. Every method is optional.
class QBLocationGeoInfoDelegate {
public:
    virtual ~QBLocationGeoInfoDelegate() = default;
    // The answer of reverseGeoCodeWithLocation: the answer's coordinate, its city and formatted address.
    virtual void reverseGeoCodeLocationInfo(QBLocationGeoInfo&, kit::Coordinate /*location*/,
                                            const std::string& /*city*/, const std::string& /*street*/) {}
    // The fix chain finished: location, city and cityCode are set.
    virtual void didUpdateLocationInfo(QBLocationGeoInfo&) {}
    virtual void didFailToLocationGeoInfoWithError(QBLocationGeoInfo&, const kit::ServiceError&) {}
};

}  // namespace qb
