#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/services/Location.h"
#include "kit/services/MapPoint.h"
#include "kit/services/PendingReplies.h"

namespace kit {

enum class RouteKind { Driving, Transit, Walking };

struct RouteStep {
    Coordinate entrance;
    std::string instruction;
    int direction = 0;  // 0..11, clockwise in steps of 30 degrees from north
    std::vector<MapPoint> points;
};

struct RouteWayPoint {
    Coordinate location;
    std::string name;
};

struct RouteLine {
    Coordinate starting;
    Coordinate terminal;
    double distance = 0;  // metres
    std::vector<RouteStep> steps;
    std::vector<RouteWayPoint> wayPoints;  // driving only
};

struct RouteResult {
    std::vector<RouteLine> routes;
};

// Route search of the map service. Each request answers at once whether it started; the route
// comes later on the main run loop with an error code: "too near" for points less than
// kMinimumDistance apart, "not found" for a point outside every known city, and for transit "no
// transit in this city" or "not across cities".
class RouteSearch {
public:
    static constexpr double kMinimumDistance = 50;

    [[nodiscard]] bool drivingSearch(Coordinate from, Coordinate to);
    [[nodiscard]] bool transitSearch(Coordinate from, Coordinate to, const std::string& city);
    [[nodiscard]] bool walkingSearch(Coordinate from, Coordinate to);

    std::function<void(RouteKind, const RouteResult&, int error)> onResult;

    // The route planner behind the answers: a result or an error code.
    static int plan(RouteKind kind, Coordinate from, Coordinate to, const std::string& city,
                    RouteResult& result);

private:
    bool search(RouteKind kind, Coordinate from, Coordinate to, const std::string& city);

    PendingReplies replies_;
};

}  // namespace kit
