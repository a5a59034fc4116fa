#pragma once

namespace kit {

// A position on the map service's plane: latitude and longitude in decimal degrees.
struct Coordinate {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const Coordinate&) const = default;
};

// A position fix.
struct Location {
    Coordinate coordinate;
    double horizontalAccuracy = 0;  // metres
    double timestamp = 0;           // seconds since 1970

    // Great-circle distance in metres.
    double distanceFrom(const Location& other) const;
};

}  // namespace kit
