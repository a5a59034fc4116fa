#pragma once

#include "kit/services/Annotation.h"

namespace qb {

// A marker of the route page: its kind (start, end, stop, step, way point) and the heading of a
// step's arrow.
class RouteAnnotation : public kit::Annotation {
public:
    static constexpr int kStart = 0;
    static constexpr int kEnd = 1;
    static constexpr int kBusStop = 2;
    static constexpr int kRailStop = 3;
    static constexpr int kStep = 4;
    static constexpr int kWayPoint = 5;

    int type() const { return type_; }
    void setType(int type) { type_ = type; }
    // Degrees clockwise from north.
    int degree() const { return degree_; }
    void setDegree(int degree) { degree_ = degree; }

private:
    int type_ = kStart;
    int degree_ = 0;
};

}  // namespace qb
