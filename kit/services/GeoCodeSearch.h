#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit/services/Location.h"
#include "kit/services/PendingReplies.h"
#include "kit/services/PoiSearch.h"

namespace kit {

struct AddressComponent {
    std::string province;
    std::string city;
    std::string district;
    std::string street;
};

struct ReverseGeoCodeResult {
    AddressComponent addressDetail;
    std::string address;  // the formatted address
    Coordinate location;
    int cityCode = 0;
    std::vector<PoiInfo> poiList;  // places near the point, nearest first
};

struct GeoCodeResult {
    std::string address;
    Coordinate location;
};

// One geocoding search of the map service. A request answers at once whether it was accepted;
// the result comes later on the main run loop through the callback, with an error code (0 for
// success). Each search object answers only its own requests; destroying it drops their answers.
class GeoCodeSearch {
public:
    [[nodiscard]] bool reverseGeoCode(Coordinate point);
    [[nodiscard]] bool geoCode(const std::string& city, const std::string& address);

    std::function<void(const ReverseGeoCodeResult&, int error)> onReverseGeoCodeResult;
    std::function<void(const GeoCodeResult&, int error)> onGeoCodeResult;

    // The lookups behind the answers, without the service's timing.
    [[nodiscard]] static std::optional<ReverseGeoCodeResult> lookUpReverse(Coordinate point);
    [[nodiscard]] static std::optional<GeoCodeResult> lookUpForward(const std::string& city,
                                                                    const std::string& address);

private:
    PendingReplies replies_;
};

}  // namespace kit
