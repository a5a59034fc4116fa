#pragma once

#include <memory>

#include "kit/gfx/Color.h"
#include "kit/services/Polyline.h"

namespace kit {

// How a map view draws one line: its colours and width.
class PolylineView {
public:
    explicit PolylineView(std::shared_ptr<Polyline> polyline) : polyline_(std::move(polyline)) {}
    const std::shared_ptr<Polyline>& polyline() const { return polyline_; }

    Color fillColor = Color::clear();
    Color strokeColor = Color::rgb(0, 0, 1, 0.7);
    double lineWidth = 3;

private:
    std::shared_ptr<Polyline> polyline_;
};

}  // namespace kit
