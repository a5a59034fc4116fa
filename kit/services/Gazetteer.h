#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/services/Location.h"

namespace kit {

// The small atlas every geographic answer of the map stand-in comes from: the cities the demo
// uses, with their centres, a few districts and places each. City codes are the four-digit
// division codes the demo server keys its cities by ("city_baiducode"); coordinates are BD-09.
class Gazetteer {
public:
    struct District {
        std::string name;
        Coordinate centre;
    };
    struct Place {
        std::string name;
        std::string district;
        std::string street;  // the address line within the district, "东长安街1号"
        Coordinate coordinate;
    };
    struct City {
        std::string name;       // as the map service writes it: "北京市", "杭州市"
        std::string shortName;  // as the chain's server writes it: "北京", "杭州"
        std::string province;   // "北京市", "浙江省"
        int code = 0;           // 1101
        Coordinate centre;
        std::vector<District> districts;
        std::vector<Place> places;

        // "北京市东城区东长安街1号"
        std::string addressOf(const Place& place) const;
    };

    // How far from a city's centre its area reaches, for finding the city of a point.
    static constexpr double kCityRadius = 80'000;

    static const Gazetteer& shared();

    const std::vector<City>& cities() const { return cities_; }
    // By either name ("北京" or "北京市"); nothing for a city not in the atlas.
    const City* cityNamed(const std::string& name) const;
    // The city whose area holds the point, nearest centre first.
    const City* cityAt(const Coordinate& point) const;
    const District& nearestDistrict(const City& city, const Coordinate& point) const;
    const Place* nearestPlace(const City& city, const Coordinate& point) const;
    // The `count` places nearest the point, nearest first: the atlas's own places and, between
    // them, the small places of every block (homes, shops, offices), as dense as a street map
    // shows them. A block's place is the same on every call, so a point always lists the same
    // places and a moved point lists the ones around it.
    std::vector<Place> placesAround(const City& city, const Coordinate& point, std::size_t count) const;
    // The block places within a few blocks of the point (about 60 metres each way), in no order.
    std::vector<Place> blockPlacesAround(const City& city, const Coordinate& point) const;

    // The spacing of the block places, in degrees: about 20 metres.
    static constexpr double kBlockStep = 0.0002;

private:
    Gazetteer();
    std::vector<City> cities_;
};

}  // namespace kit
