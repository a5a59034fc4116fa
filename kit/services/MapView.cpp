/*
 * Draws and drives the map view: a centre on the Mercator plane and a zoom level define the
 * visible region, and every conversion between coordinates and view points goes through
 * unitsPerPoint. Programmatic region changes go through changeRegion, which clamps the zoom and
 * brackets the change with the will- and did-change hooks; a drag reports will-change on its first
 * move and did-change when the finger lifts. Markers are subviews placed in layoutSubviews, while
 * ground, place names, lines and the user's dot are painted in drawRect.
 */
#include "kit/services/MapView.h"

#include <algorithm>
#include <cmath>

#include "kit/gfx/Canvas.h"
#include "kit/services/Gazetteer.h"
#include "kit/services/LocationManager.h"

namespace kit {

namespace {

constexpr double kGridSpacing = 64;  // points
const Color kGroundColor = Color::rgb255(242, 239, 233);
const Color kGridColor = Color::rgb255(220, 216, 208);
const Color kUserColor = Color::rgb255(30, 136, 229);
const Color kPlaceColor = Color::rgb255(120, 110, 96);
constexpr double kPlaceDot = 6;
constexpr double kPlaceFontSize = 11;
constexpr double kPlaceNameMargin = 4;  // from the edges of the map, as a marker's callout keeps
// The map service's scale: at zoom level z the world is 2^z tiles of 256 points each way.
constexpr double kTileSize = 256;
// From this zoom level on (about a quarter metre a point) the blocks' places, some 20 m apart, lie
// about a name's width apart; a level out their names would cover one another and the ground.
constexpr double kBlockPlacesZoom = 19;

// 2^28 / (256 × 2^z) = 2^(20 − z): at zoom 12 one point covers 256 units.
double unitsPerPointAt(double zoomLevel) {
    return MapPoint::kWorldSize / (kTileSize * std::exp2(zoomLevel));
}

// The inverse of unitsPerPointAt: 256 units a point gives zoom 12.
double zoomLevelFor(double unitsPerPoint) {
    return std::log2(MapPoint::kWorldSize / (kTileSize * unitsPerPoint));
}

// A place's name goes right of its dot, or left of it where it would run past the map's right edge,
// and stays inside the map as a marker's callout does: cut only when it is wider than the map.
Rect placeNameBox(Point dot, Size name, const Rect& area) {
    // Example, map 320 points wide from x 0, dot at x 300, name 60 wide: x = 306 would end at 366,
    // past 316, so the name flips left to 234, which the clamp keeps.
    double width = std::min(name.width, area.width() - 2 * kPlaceNameMargin);
    double x = dot.x + kPlaceDot;
    if (x + width > area.maxX() - kPlaceNameMargin) x = dot.x - kPlaceDot - width;
    double left = area.minX() + kPlaceNameMargin;
    // The max keeps the clamp's upper bound no lower than its lower bound, as std::clamp requires.
    x = std::clamp(x, left, std::max(left, area.maxX() - kPlaceNameMargin - width));
    double y =
        std::clamp(dot.y - name.height / 2, area.minY(), std::max(area.minY(), area.maxY() - name.height));
    return {x, y, width, name.height};
}

}  // namespace

MapView::MapView(const Rect& frame)
    : View(frame), centre_(MapPoint::forCoordinate(LocationManager::kDefaultPosition)) {
    setClipsToBounds(true);
    // The service's updates are kept for drawing the user's dot and passed on to
    // onUserLocationUpdate.
    locationService_.onUpdate = [this](const Location& location) {
        userLocation_ = location;
        if (onUserLocationUpdate) onUserLocationUpdate(*this, location);
    };
}

double MapView::unitsPerPoint() const {
    return unitsPerPointAt(zoomLevel_);
}

void MapView::changeRegion(MapPoint centre, double zoomLevel, bool animated) {
    // Will-change fires before the state changes and did-change after, so listeners see the old
    // region and then the new one.
    if (onRegionWillChange) onRegionWillChange(*this, animated);
    centre_ = centre;
    // Only the zoom is clamped; the centre can be any map point.
    zoomLevel_ = std::clamp(zoomLevel, minZoomLevel_, maxZoomLevel_);
    setNeedsLayout();
    if (onRegionDidChange) onRegionDidChange(*this, animated);
}

void MapView::setCenterCoordinate(Coordinate centre, bool animated) {
    changeRegion(MapPoint::forCoordinate(centre), zoomLevel_, animated);
}

void MapView::setZoomLevel(double level) {
    changeRegion(centre_, level, false);
}

void MapView::setMinZoomLevel(double level) {
    // Sets the zoom directly, outside changeRegion, so no region-change hooks fire when a new
    // limit pulls the zoom along.
    minZoomLevel_ = level;
    zoomLevel_ = std::max(zoomLevel_, level);
}

void MapView::setMaxZoomLevel(double level) {
    maxZoomLevel_ = level;
    zoomLevel_ = std::min(zoomLevel_, level);
}

void MapView::setRegion(Coordinate centre, double latitudeSpan, double longitudeSpan, bool animated) {
    // The corner is north-west, higher latitude and lower longitude; since y grows south,
    // opposite.y minus corner.y is a positive height.
    auto corner =
        MapPoint::forCoordinate({centre.latitude + latitudeSpan / 2, centre.longitude - longitudeSpan / 2});
    auto opposite =
        MapPoint::forCoordinate({centre.latitude - latitudeSpan / 2, centre.longitude + longitudeSpan / 2});
    setVisibleMapRect({corner, opposite.x - corner.x, opposite.y - corner.y}, animated);
}

MapRect MapView::visibleMapRect() const {
    double width = bounds().size.width * unitsPerPoint(), height = bounds().size.height * unitsPerPoint();
    return {{centre_.x - width / 2, centre_.y - height / 2}, width, height};
}

void MapView::setVisibleMapRect(const MapRect& rect, bool animated) {
    auto size = bounds().size;
    // The larger ratio makes the whole rect fit; max(..., 1.0) guards a zero-size view and the
    // 1e-9 floor keeps log2 finite for an empty rect, the huge zoom that results then being
    // clamped.
    double units =
        std::max({rect.width / std::max(size.width, 1.0), rect.height / std::max(size.height, 1.0), 1e-9});
    changeRegion(rect.centre(), zoomLevelFor(units), animated);
}

Point MapView::convertCoordinate(Coordinate coordinate) const {
    auto point = MapPoint::forCoordinate(coordinate);
    auto size = bounds().size;
    // The view's middle shows centre_; a point 256 units east of it at zoom 12 lands one point
    // right of the middle.
    return {(point.x - centre_.x) / unitsPerPoint() + size.width / 2,
            (point.y - centre_.y) / unitsPerPoint() + size.height / 2};
}

Coordinate MapView::convertPoint(Point point) const {
    auto size = bounds().size;
    return MapPoint{centre_.x + (point.x - size.width / 2) * unitsPerPoint(),
                    centre_.y + (point.y - size.height / 2) * unitsPerPoint()}
        .coordinate();
}

void MapView::setShowsUserLocation(bool shows) {
    showsUserLocation_ = shows;
    // The service runs only while showing is on and the view is on screen; any other combination
    // stops it.
    if (shows && onScreen_)
        locationService_.start();
    else
        locationService_.stop();
}

void MapView::viewWillAppear() {
    onScreen_ = true;
    if (showsUserLocation_) locationService_.start();
}

void MapView::viewWillDisappear() {
    onScreen_ = false;
    locationService_.stop();
}

void MapView::addAnnotation(std::shared_ptr<Annotation> annotation) {
    std::shared_ptr<AnnotationView> view;
    if (viewForAnnotationHook) view = viewForAnnotationHook(*this, annotation);
    // Without a view from the hook, a default view with reuse name "pin" is made.
    if (!view) view = std::make_shared<AnnotationView>(annotation, "pin");
    // Set on a hook's view too, which may come from dequeueReusableAnnotationView still pointing
    // at its previous marker.
    view->setAnnotation(annotation);
    addSubview(view);
    // Views are found by the marker's address; annotations_ keeps the markers themselves alive and
    // in order.
    annotationViews_[annotation.get()] = view;
    annotations_.push_back(std::move(annotation));
    setNeedsLayout();
}

void MapView::addAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations) {
    for (auto& annotation : annotations) addAnnotation(annotation);
}

void MapView::removeAnnotation(const std::shared_ptr<Annotation>& annotation) {
    auto found = annotationViews_.find(annotation.get());
    if (found == annotationViews_.end()) return;
    found->second->removeFromSuperview();
    // Deselected before parking, so a view handed out again by dequeueReusableAnnotationView
    // starts with its callout closed.
    found->second->setSelected(false);
    reusable_.emplace(found->second->reuseIdentifier(), found->second);
    annotationViews_.erase(found);
    std::erase(annotations_, annotation);
}

void MapView::removeAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations) {
    // Iterates a copy, so passing annotations() itself works while each removal erases from
    // annotations_.
    for (auto& annotation : std::vector(annotations)) removeAnnotation(annotation);
}

std::shared_ptr<AnnotationView> MapView::viewForAnnotation(const Annotation* annotation) const {
    auto found = annotationViews_.find(annotation);
    return found == annotationViews_.end() ? nullptr : found->second;
}

void MapView::deselectAnnotations() {
    for (auto& [annotation, view] : annotationViews_) view->setSelected(false);
}

std::shared_ptr<AnnotationView> MapView::dequeueReusableAnnotationView(const std::string& reuseIdentifier) {
    // Several views can share a reuse name; one of them is handed out and removed so it is not
    // handed out twice.
    auto found = reusable_.find(reuseIdentifier);
    if (found == reusable_.end()) return nullptr;
    auto view = found->second;
    reusable_.erase(found);
    return view;
}

void MapView::addOverlay(std::shared_ptr<Polyline> overlay) {
    std::shared_ptr<PolylineView> view;
    if (viewForOverlayHook) view = viewForOverlayHook(*this, overlay);
    // drawOverlay looks the style up with at(), which relies on this entry existing for every
    // overlay.
    overlayViews_[overlay.get()] = view ? view : std::make_shared<PolylineView>(overlay);
    overlays_.push_back(std::move(overlay));
}

void MapView::removeOverlay(const std::shared_ptr<Polyline>& overlay) {
    overlayViews_.erase(overlay.get());
    std::erase(overlays_, overlay);
}

void MapView::removeOverlays(const std::vector<std::shared_ptr<Polyline>>& overlays) {
    // A copy again, so overlays() itself can be passed.
    for (auto& overlay : std::vector(overlays)) removeOverlay(overlay);
}

// The ground follows the finger from its first move; a touch that never moves changes nothing.
void MapView::touchesBegan(const Touch&) {
    // Each touch starts undragged, so a tap leaves the region and its hooks alone.
    dragging_ = false;
}

void MapView::touchesMoved(const Touch& touch) {
    auto now = touch.locationIn(this), before = touch.previousLocationIn(this);
    // A move event without movement does not start a drag.
    if (now == before) return;
    if (!dragging_) {
        dragging_ = true;
        if (onRegionWillChange) onRegionWillChange(*this, false);
    }
    // The centre moves against the finger so the ground follows it: 10 points right at zoom 12
    // moves centre_.x 2560 units west.
    centre_.x -= (now.x - before.x) * unitsPerPoint();
    centre_.y -= (now.y - before.y) * unitsPerPoint();
    setNeedsLayout();
}

void MapView::touchesEnded(const Touch& touch) {
    // The lift may carry a last movement, applied before the drag ends.
    touchesMoved(touch);
    endDrag();
}

void MapView::touchesCancelled(const Touch&) {
    endDrag();
}

void MapView::endDrag() {
    // Did-change fires only if a will-change did, pairing the two for each drag.
    if (!dragging_) return;
    dragging_ = false;
    if (onRegionDidChange) onRegionDidChange(*this, false);
}

void MapView::pinch(double scale) {
    // log2 is undefined for zero or negative scales.
    if (scale <= 0) return;
    // log2 turns the scale into zoom levels: 2 is +1, 0.5 is −1; changeRegion clamps the result.
    changeRegion(centre_, zoomLevel_ + std::log2(scale), false);
}

void MapView::layoutSubviews() {
    for (auto& [annotation, view] : annotationViews_) {
        // Each marker view is centred on its coordinate plus its own offset, and is given the
        // map's bounds to place its callout in.
        auto point = convertCoordinate(annotation->coordinate);
        view->setCenter({point.x + view->centerOffset().x, point.y + view->centerOffset().y});
        view->placeCallout(bounds());
    }
}

void MapView::drawRect(Canvas& canvas, const Rect&) {
    // Painted bottom to top: ground and grid, place names, lines, then the user's dot.
    drawGrid(canvas);
    drawPlaceNames(canvas);
    for (auto& overlay : overlays_) drawOverlay(canvas, *overlay);
    // The dot needs both the setting and a received location.
    if (showsUserLocation_ && userLocation_) drawUserLocation(canvas);
}

void MapView::drawGrid(Canvas& canvas) {
    Path ground;
    ground.addRect(bounds());
    canvas.fill(ground, kGroundColor);
    auto size = bounds().size;
    // Screen x of the plane's origin, reduced modulo the spacing so the grid stays fixed to the
    // map as it pans; width 320 with centre_.x / unitsPerPoint 1000 gives fmod(-840, 64) = -8,
    // wrapped to 56 below.
    double offsetX = std::fmod(size.width / 2 - centre_.x / unitsPerPoint(), kGridSpacing);
    double offsetY = std::fmod(size.height / 2 - centre_.y / unitsPerPoint(), kGridSpacing);
    Path grid;
    // fmod keeps the sign, so a negative offset is shifted up by one spacing to start inside the
    // view.
    for (double x = offsetX < 0 ? offsetX + kGridSpacing : offsetX; x < size.width; x += kGridSpacing)
        grid.moveTo({x, 0}), grid.lineTo({x, size.height});
    for (double y = offsetY < 0 ? offsetY + kGridSpacing : offsetY; y < size.height; y += kGridSpacing)
        grid.moveTo({0, y}), grid.lineTo({size.width, y});
    canvas.stroke(grid, kGridColor, {});
}

// The atlas's places on the map as dots with their names, so that a picture of the map shows where
// it stands. A place whose dot or name would cover one already drawn is left out, as a map leaves
// out the labels it has no room for: the city's own places go first.
void MapView::drawPlaceNames(Canvas& canvas) {
    TextStyle style;
    style.font = Font::systemFont(kPlaceFontSize);
    style.color = kPlaceColor;
    std::vector<Rect> taken;
    auto draw = [&](const Gazetteer::Place& place) {
        auto point = convertCoordinate(place.coordinate);
        // Places outside the view are skipped before they can claim room.
        if (!bounds().contains(point)) return;
        Rect dotBox{point.x - kPlaceDot / 2, point.y - kPlaceDot / 2, kPlaceDot, kPlaceDot};
        Size name{style.font.widthOf(place.name), style.font.lineHeight()};
        Rect nameBox = placeNameBox(point, name, bounds());
        // The dot and name together form the footprint tested for overlap.
        Rect footprint = dotBox.united(nameBox);
        // First come, first drawn: a place overlapping any earlier footprint is dropped, so the
        // order of the loops below sets priority.
        if (std::ranges::any_of(taken, [&](const Rect& other) { return other.intersects(footprint); }))
            return;
        taken.push_back(footprint);
        Path dot;
        dot.addEllipse(dotBox);
        canvas.fill(dot, kPlaceColor);
        canvas.drawText(place.name, nameBox, style);
    };
    auto& atlas = Gazetteer::shared();
    for (auto& city : atlas.cities())
        for (auto& place : city.places) draw(place);
    // Close in, the small places of the blocks show too: the ones the geocoder lists around the pin.
    auto* city = atlas.cityAt(centerCoordinate());
    // Block places need a zoom of at least kBlockPlacesZoom and a city found at the map's centre.
    if (zoomLevel_ < kBlockPlacesZoom || !city) return;
    // Drawn after every city's places, so they only fill the room those leave.
    for (auto& place : atlas.blockPlacesAround(*city, centerCoordinate())) draw(place);
}

void MapView::drawOverlay(Canvas& canvas, const Polyline& line) {
    // A line needs two points to stroke.
    if (line.points().size() < 2) return;
    auto& style = *overlayViews_.at(&line);
    std::vector<Point> points;
    // Overlay points are map-plane points, turned back into coordinates to reuse
    // convertCoordinate.
    for (const auto& point : line.points()) points.push_back(convertCoordinate(point.coordinate()));
    StrokeStyle stroke;
    stroke.width = style.lineWidth;
    canvas.stroke(Path::polyline(points), style.strokeColor, stroke);
}

void MapView::drawUserLocation(Canvas& canvas) {
    auto point = convertCoordinate(userLocation_->coordinate);
    Path halo, dot;
    // A translucent 20-point halo under a 10-point dot, both centred on the user's location.
    halo.addEllipse({point.x - 10, point.y - 10, 20, 20});
    dot.addEllipse({point.x - 5, point.y - 5, 10, 10});
    canvas.fill(halo, kUserColor.withAlpha(0.25));
    canvas.fill(dot, kUserColor);
}

}  // namespace kit
