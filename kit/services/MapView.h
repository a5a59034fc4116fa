#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/services/AnnotationView.h"
#include "kit/services/MapPoint.h"
#include "kit/services/PolylineView.h"
#include "kit/services/UserLocationService.h"
#include "kit/ui/View.h"

namespace kit {

// The map service's map view: a plain grid for the ground, lines over it, marker views and the
// user's position on top. Its scale is the map service's: at zoom level z the world is 256 × 2^z
// points wide, so one point covers 2^(20 - z) units of the map plane (at the equator about 0.6 m at
// zoom 18, 4.9 km at zoom 5).
class MapView : public View {
public:
    static constexpr double kDefaultZoomLevel = 12;

    explicit MapView(const Rect& frame);

    Coordinate centerCoordinate() const { return centre_.coordinate(); }
    void setCenterCoordinate(Coordinate centre, bool animated = false);
    double zoomLevel() const { return zoomLevel_; }
    void setZoomLevel(double level);
    double minZoomLevel() const { return minZoomLevel_; }
    void setMinZoomLevel(double level);
    double maxZoomLevel() const { return maxZoomLevel_; }
    void setMaxZoomLevel(double level);
    // Centre and spans in degrees; the view zooms to hold the whole span.
    void setRegion(Coordinate centre, double latitudeSpan, double longitudeSpan, bool animated = false);
    MapRect visibleMapRect() const;
    void setVisibleMapRect(const MapRect& rect, bool animated = false);

    Point convertCoordinate(Coordinate coordinate) const;  // to this view's points
    Coordinate convertPoint(Point point) const;

    // Showing the user's position runs the user-location service while the view is shown.
    bool showsUserLocation() const { return showsUserLocation_; }
    void setShowsUserLocation(bool shows);
    const std::optional<Location>& userLocation() const { return userLocation_; }
    std::function<void(MapView&, const Location&)> onUserLocationUpdate;
    // The page passes its appearance on.
    void viewWillAppear();
    void viewWillDisappear();

    void addAnnotation(std::shared_ptr<Annotation> annotation);
    void addAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations);
    void removeAnnotation(const std::shared_ptr<Annotation>& annotation);
    void removeAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations);
    const std::vector<std::shared_ptr<Annotation>>& annotations() const { return annotations_; }
    std::shared_ptr<AnnotationView> viewForAnnotation(const Annotation* annotation) const;
    // Closes every marker's callout.
    void deselectAnnotations();
    // A view of a removed marker, kept under its reuse name.
    std::shared_ptr<AnnotationView> dequeueReusableAnnotationView(const std::string& reuseIdentifier);

    void addOverlay(std::shared_ptr<Polyline> overlay);
    void removeOverlay(const std::shared_ptr<Polyline>& overlay);
    void removeOverlays(const std::vector<std::shared_ptr<Polyline>>& overlays);
    const std::vector<std::shared_ptr<Polyline>>& overlays() const { return overlays_; }

    // The delegate's part: views for markers and lines (nothing: the map's own look), region changes.
    std::function<std::shared_ptr<AnnotationView>(MapView&, const std::shared_ptr<Annotation>&)>
        viewForAnnotationHook;
    std::function<std::shared_ptr<PolylineView>(MapView&, const std::shared_ptr<Polyline>&)>
        viewForOverlayHook;
    std::function<void(MapView&, bool animated)> onRegionWillChange;
    std::function<void(MapView&, bool animated)> onRegionDidChange;

    // A finger drags the ground along; the region-changed report comes when the finger lifts.
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;
    // A finished pinch about the view's middle: `scale` 2 shows the map twice as large (one zoom
    // level up); within the zoom limits, ending in one region-changed report.
    void pinch(double scale);

    void layoutSubviews() override;
    void drawRect(Canvas& canvas, const Rect& rect) override;

private:
    double unitsPerPoint() const;
    void changeRegion(MapPoint centre, double zoomLevel, bool animated);
    void drawGrid(Canvas& canvas);
    void drawPlaceNames(Canvas& canvas);
    void endDrag();
    void drawOverlay(Canvas& canvas, const Polyline& line);
    void drawUserLocation(Canvas& canvas);

    MapPoint centre_;
    double zoomLevel_ = kDefaultZoomLevel;
    double minZoomLevel_ = 3;
    double maxZoomLevel_ = 19;
    bool showsUserLocation_ = false;
    bool onScreen_ = true;
    bool dragging_ = false;
    std::optional<Location> userLocation_;
    UserLocationService locationService_;
    std::vector<std::shared_ptr<Annotation>> annotations_;
    std::map<const Annotation*, std::shared_ptr<AnnotationView>> annotationViews_;
    std::multimap<std::string, std::shared_ptr<AnnotationView>> reusable_;
    std::vector<std::shared_ptr<Polyline>> overlays_;
    std::map<const Polyline*, std::shared_ptr<PolylineView>> overlayViews_;
};

}  // namespace kit
