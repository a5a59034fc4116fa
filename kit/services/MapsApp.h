#pragma once

#include <string>
#include <vector>

#include "kit/services/Location.h"

namespace kit {

// One place handed to the phone's own maps app: the phone's current location, or a point.
struct MapItem {
    static MapItem forCurrentLocation();
    static MapItem at(Coordinate coordinate, std::string name = {});

    bool isCurrentLocation = false;
    Coordinate coordinate;  // in the maps app's own system (GCJ-02 in China)
    std::string name;
};

enum class DirectionsMode { None, Driving, Walking, Transit };

// What the maps app shows on opening.
struct MapsLaunchOptions {
    DirectionsMode directionsMode = DirectionsMode::None;
    bool showsTraffic = false;
};

// The phone's own maps app. Every phone has it, so opening it always works; the stand-in records
// each trip handed over for tests and the host to read.
class MapsApp {
public:
    struct Trip {
        std::vector<MapItem> items;
        MapsLaunchOptions options;
    };

    // How a hand-off to it names it.
    static constexpr const char* kAppName = "the maps app";

    static MapsApp& shared();
    void reset() { trips_.clear(); }

    void openMapsWithItems(std::vector<MapItem> items, MapsLaunchOptions launchOptions);
    const std::vector<Trip>& trips() const { return trips_; }

private:
    MapsApp() = default;
    std::vector<Trip> trips_;
};

}  // namespace kit
