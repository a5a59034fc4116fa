#pragma once

#include <string>

namespace kit {

// A position on the map service's plane: latitude and longitude in decimal degrees.
struct Coordinate {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const Coordinate&) const = default;

    // Great-circle distance in metres.
    double distanceTo(const Coordinate& other) const;
};

// A position fix.
struct Location {
    Coordinate coordinate;
    double horizontalAccuracy = 0;  // metres
    double timestamp = 0;           // seconds since 1970

    // Great-circle distance in metres.
    double distanceFrom(const Location& other) const;
};

// What a stand-in service reports when it fails: a domain, a code within it and a readable text.
struct ServiceError {
    std::string domain;
    int code = 0;
    std::string description;
    bool operator==(const ServiceError&) const = default;
};

}  // namespace kit
