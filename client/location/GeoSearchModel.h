#pragma once

#include <memory>
#include <string>

#include "kit/services/Location.h"
#include "kit/services/PoiSearch.h"

namespace qb {

// A place picked on the map or found by the place search, handed to the choosers and the editor.
struct GeoSearchModel {
    static std::shared_ptr<GeoSearchModel> initWithPoiInfo(const kit::PoiInfo& poi);

    std::string name;
    std::string address;
    std::string city;
    kit::Coordinate pt;
};

}  // namespace qb
