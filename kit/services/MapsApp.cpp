#include "kit/services/MapsApp.h"

#include "kit/base/Format.h"
#include "kit/base/Log.h"

namespace kit {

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
    std::string places;
    for (const auto& item : items)
        places += item.isCurrentLocation ? std::string(" [current location]")
                                         : format(" [%f,%f %s]", item.coordinate.latitude,
                                                  item.coordinate.longitude, item.name.c_str());
    log("maps app: opened with" + places);
    trips_.push_back({std::move(items), launchOptions});
}

}  // namespace kit
