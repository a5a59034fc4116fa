#include "kit/services/MapsApp.h"

#include <cmath>
#include <numbers>

#include "kit/base/Format.h"
#include "kit/services/GeoCodeSearch.h"
#include "kit/services/InstalledApps.h"

namespace kit {

namespace {

// The maps app is handed GCJ-02 points; the atlas that names places keeps BD-09 ones.
Coordinate toBd09(Coordinate point) {
    constexpr double kShift = std::numbers::pi * 3000 / 180;
    double x = point.longitude, y = point.latitude;
    double radius = std::sqrt(x * x + y * y) + 0.00002 * std::sin(y * kShift);
    double angle = std::atan2(y, x) + 0.000003 * std::cos(x * kShift);
    return {radius * std::sin(angle) + 0.006, radius * std::cos(angle) + 0.0065};
}

// A place as the maps app shows it: its name, else the address found at it, with its point.
std::string placeText(const MapItem& item) {
    if (item.isCurrentLocation) return "the current location";
    std::string name = item.name;
    if (name.empty())
        if (auto found = GeoCodeSearch::lookUpReverse(toBd09(item.coordinate))) name = found->address;
    std::string point = format("%.5f, %.5f", item.coordinate.latitude, item.coordinate.longitude);
    return name.empty() ? point : name + " (" + point + ")";
}

std::string directionsText(DirectionsMode mode) {
    switch (mode) {
        case DirectionsMode::Driving:
            return "driving directions";
        case DirectionsMode::Walking:
            return "walking directions";
        case DirectionsMode::Transit:
            return "transit directions";
        case DirectionsMode::None:
            break;
    }
    return "directions";
}

// "driving directions from the current location to 北京市东城区... (39.91, 116.41), with traffic";
// without a directions mode, the places it shows.
std::string tripText(const std::vector<MapItem>& items, MapsLaunchOptions options) {
    std::string text;
    if (options.directionsMode != DirectionsMode::None && items.size() == 2) {
        text = directionsText(options.directionsMode) + " from " + placeText(items[0]) + " to " +
               placeText(items[1]);
    } else {
        for (const auto& item : items) text += (text.empty() ? "shows " : "; ") + placeText(item);
    }
    return options.showsTraffic ? text + ", with traffic" : text;
}

}  // namespace

MapItem MapItem::forCurrentLocation() {
    MapItem item;
    item.isCurrentLocation = true;
    return item;
}

MapItem MapItem::at(Coordinate coordinate, std::string name) {
    MapItem item;
    item.coordinate = coordinate;
    item.name = std::move(name);
    return item;
}

MapsApp& MapsApp::shared() {
    static MapsApp app;
    return app;
}

void MapsApp::openMapsWithItems(std::vector<MapItem> items, MapsLaunchOptions launchOptions) {
    InstalledApps::shared().handOff({kAppName, tripText(items, launchOptions)});
    trips_.push_back({std::move(items), launchOptions});
}

}  // namespace kit
