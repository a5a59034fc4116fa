#pragma once

#include <string>

#include "kit/services/Location.h"

namespace kit {

// A point marker on a map view; apps subclass it to carry their own kind of marker.
class Annotation {
public:
    virtual ~Annotation() = default;

    Coordinate coordinate;
    std::string title;
    std::string subtitle;
};

}  // namespace kit
