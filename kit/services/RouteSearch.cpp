/*
 * Plans driving, walking and transit routes between two coordinates from the shared gazetteer, and
 * answers them through the map service after a delay. plan checks the points and the city, then
 * builds a single route. A road route has up to two straight legs, east-west first and then
 * north-south, each turned into a step with a text instruction, a compass direction and points on
 * the map plane. A transit route has three steps: a walk to a boarding point, one ride on a fixed
 * line, and a walk to the end.
 */
#include "kit/services/RouteSearch.h"

#include <cmath>

#include "kit/base/Format.h"
#include "kit/services/Gazetteer.h"
#include "kit/services/MapService.h"

namespace kit {

namespace {

constexpr int kPointsPerLeg = 5;
constexpr double kShortestLeg = 20;

// Gives kPointsPerLeg points evenly spaced on the map plane, both ends included: at t = 0, 0.25,
// 0.5, 0.75 and 1.
std::vector<MapPoint> pointsAlong(Coordinate from, Coordinate to) {
    auto a = MapPoint::forCoordinate(from), b = MapPoint::forCoordinate(to);
    std::vector<MapPoint> points;
    for (int i = 0; i < kPointsPerLeg; ++i) {
        double t = double(i) / (kPointsPerLeg - 1);
        points.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
    return points;
}

// Streets here run east-west or north-south, so a trip is one leg along each.
struct Leg {
    Coordinate from;
    Coordinate to;
    int direction;
    const char* heading;
    double metres() const { return from.distanceTo(to); }
};

// Turns at the corner that has the start's latitude and the end's longitude. Going from (39.90,
// 116.40) to (39.91, 116.39), the first leg heads west with direction 9 and the second heads north
// with direction 0.
std::vector<Leg> legsBetween(Coordinate from, Coordinate to) {
    Coordinate corner{from.latitude, to.longitude};
    std::vector<Leg> legs{
        {from, corner, to.longitude >= from.longitude ? 3 : 9, to.longitude >= from.longitude ? "东" : "西"},
        {corner, to, to.latitude >= from.latitude ? 0 : 6, to.latitude >= from.latitude ? "北" : "南"},
    };
    // Legs shorter than kShortestLeg are dropped, so a trip along a single street comes out as one
    // step.
    std::erase_if(legs, [](const Leg& leg) { return leg.metres() < kShortestLeg; });
    return legs;
}

std::string placeNameNear(Coordinate point) {
    auto& gazetteer = Gazetteer::shared();
    auto* city = gazetteer.cityAt(point);
    auto* place = city ? gazetteer.nearestPlace(*city, point) : nullptr;
    // Falls back to a fixed name when the point lies in no city or the city has no nearest place.
    return place ? place->name : std::string("路口");
}

RouteStep roadStep(const Leg& leg, const char* verb) {
    // The metres are rounded to a whole number for the text only; the route's distance keeps the
    // exact value.
    auto instruction = format("%s向%s行进%d米", verb, leg.heading, int(std::lround(leg.metres())));
    return {leg.from, instruction, leg.direction, pointsAlong(leg.from, leg.to)};
}

RouteLine roadRoute(RouteKind kind, Coordinate from, Coordinate to) {
    RouteLine line;
    line.starting = from;
    line.terminal = to;
    for (auto& leg : legsBetween(from, to)) {
        line.steps.push_back(roadStep(leg, kind == RouteKind::Driving ? "驾车" : "步行"));
        // The distance is the sum of both legs, so it is longer than the straight line between the
        // ends of a diagonal trip.
        line.distance += leg.metres();
    }
    // A waypoint exists only for a driving route with two legs, at the turning corner, named after
    // the place nearest to it.
    if (kind == RouteKind::Driving && line.steps.size() > 1)
        line.wayPoints.push_back({line.steps[1].entrance, placeNameNear(line.steps[1].entrance)});
    return line;
}

RouteLine transitRoute(Coordinate from, Coordinate to) {
    RouteLine line;
    line.starting = from;
    line.terminal = to;
    // Boarding and alighting lie 10% and 90% of the way, measured along latitude and longitude.
    Coordinate boarding{from.latitude + (to.latitude - from.latitude) * 0.1,
                        from.longitude + (to.longitude - from.longitude) * 0.1};
    Coordinate alighting{from.latitude + (to.latitude - from.latitude) * 0.9,
                         from.longitude + (to.longitude - from.longitude) * 0.9};
    // One stop per whole kilometre ridden, at least one: a trip of about 5 km rides about 4 km and
    // passes 4 stops.
    int stops = std::max(1, int(boarding.distanceTo(alighting) / 1000));
    line.steps = {
        {from, "步行至" + placeNameNear(boarding) + "站", 0, pointsAlong(from, boarding)},
        {boarding, format("乘坐地铁1号线，经过%d站，到达%s站", stops, placeNameNear(alighting).c_str()), 0,
         pointsAlong(boarding, alighting)},
        {alighting, "步行至终点", 0, pointsAlong(alighting, to)},
    };
    // Unlike road routes, the transit distance is the straight line from start to end.
    line.distance = from.distanceTo(to);
    return line;
}

}  // namespace

int RouteSearch::plan(RouteKind kind, Coordinate from, Coordinate to, const std::string& city,
                      RouteResult& result) {
    auto& gazetteer = Gazetteer::shared();
    auto *startCity = gazetteer.cityAt(from), *endCity = gazetteer.cityAt(to);
    // Checks run in a fixed order: a point outside every city gives "not found" before the
    // distance is looked at, and transit checks come last.
    if (!startCity || !endCity) return MapSearchResultNotFound;
    if (from.distanceTo(to) < kMinimumDistance) return MapSearchStartEndTooNear;
    if (kind == RouteKind::Transit) {
        // The named city only has to be known; it does not have to be the city that holds the two
        // points.
        if (!gazetteer.cityNamed(city)) return MapSearchNoTransitInCity;
        if (startCity != endCity) return MapSearchNoTransitAcrossCities;
    }
    result.routes = {kind == RouteKind::Transit ? transitRoute(from, to) : roadRoute(kind, from, to)};
    return MapSearchNoError;
}

bool RouteSearch::drivingSearch(Coordinate from, Coordinate to) {
    return search(RouteKind::Driving, from, to, {});
}

bool RouteSearch::transitSearch(Coordinate from, Coordinate to, const std::string& city) {
    return search(RouteKind::Transit, from, to, city);
}

bool RouteSearch::walkingSearch(Coordinate from, Coordinate to) {
    return search(RouteKind::Walking, from, to, {});
}

// The kind is captured for the reply, so one onResult handler can tell driving, walking and
// transit answers apart.
bool RouteSearch::search(RouteKind kind, Coordinate from, Coordinate to, const std::string& city) {
    return MapService::shared().answerSearch(
        replies_,
        [&] {
            RouteResult result;
            int error = plan(kind, from, to, city, result);
            return std::pair{std::move(result), error};
        },
        [this, kind](const RouteResult& result, int error) {
            if (onResult) onResult(kind, result, error);
        });
}

}  // namespace kit
