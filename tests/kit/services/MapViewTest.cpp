/*
 * Tests MapView on a 320 by 480 map owned by the fixture. It covers conversion between screen
 * points and coordinates, the Web Mercator zoom scale, and fitting a route line within the zoom
 * limits. It also covers annotation views supplied by a hook and reused after removal, callouts
 * that a tap opens and closes and that stay inside the map, and the user's location shown only
 * while on screen. Drags and pinches must report region changes. Place names must be drawn whole
 * inside the map and never overlap. Drawing goes to a RecordingCanvas, whose recorded ops the
 * tests inspect.
 */
#include "kit/services/MapView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kit/gfx/RecordingCanvas.h"
#include "kit/services/Gazetteer.h"
#include "kit/services/RouteSearch.h"
#include "tests/kit/services/ServicesFixture.h"

using namespace kit;

namespace {

class MapViewTest : public ServicesFixture {
protected:
    // Its centre is the point (160, 240).
    MapView map{Rect{0, 0, 320, 480}};
};

}  // namespace

// The centre coordinate lands on the view's centre, a point converts back to its coordinate within
// 1e-9, and a larger latitude gives a smaller y.
TEST_F(MapViewTest, PointsAndCoordinatesConvertBothWays) {
    map.setCenterCoordinate({30.28, 120.16});
    auto centre = map.convertCoordinate({30.28, 120.16});
    EXPECT_NEAR(centre.x, 160, 1e-6);
    EXPECT_NEAR(centre.y, 240, 1e-6);
    Coordinate shop{30.29, 120.15};
    auto back = map.convertPoint(map.convertCoordinate(shop));
    EXPECT_NEAR(back.latitude, shop.latitude, 1e-9);
    EXPECT_NEAR(back.longitude, shop.longitude, 1e-9);
    auto north = map.convertCoordinate({30.30, 120.16});
    EXPECT_LT(north.y, centre.y) << "north is up";
}

// The scale of a Web Mercator map of 256-point tiles: at zoom z the world is 256 × 2^z points wide,
// so at the equator a point covers the earth's 40,075 km round divided by that (0.6 m at zoom 18).
// A visible rectangle of that many units brings back its zoom level.
TEST_F(MapViewTest, AZoomLevelShowsAsMuchGroundAsAWebMercatorMap) {
    // The equator's length from the WGS 84 equatorial radius of 6,378,137 m.
    const double equator = 2 * M_PI * 6378137;
    for (double zoom : {3.0, 5.0, 12.0, 18.0, 19.0}) {
        SCOPED_TRACE(zoom);
        map.setCenterCoordinate({0, 0});
        map.setZoomLevel(zoom);
        // At zoom 18 this is 256 × 262,144 = 67,108,864 points, so one point covers about
        // 40,075,017 / 67,108,864 ≈ 0.597 m.
        double worldInPoints = 256 * std::exp2(zoom);
        // The view's 320 points, as a share of the world's width in points, scaled to kWorldSize
        // units.
        EXPECT_DOUBLE_EQ(map.visibleMapRect().width, 320 * MapPoint::kWorldSize / worldInPoints);
        // Ground distance between two horizontally adjacent points at the centre.
        double metres = map.convertPoint({160, 240}).distanceTo(map.convertPoint({161, 240}));
        EXPECT_NEAR(metres / (equator / worldInPoints), 1, 1e-6);

        map.setZoomLevel(10);
        // A height of 1 leaves the width to decide the zoom, and starting from zoom 10 shows that
        // the zoom is recovered from the rect rather than left over.
        map.setVisibleMapRect({{0, 0}, 320 * MapPoint::kWorldSize / worldInPoints, 1});
        EXPECT_NEAR(map.zoomLevel(), zoom, 1e-9);
    }
}

// Fitting the line's bounding rect reports one region change and puts every point on screen within
// 1e-6; asking for the whole world would need a far lower zoom, but the map holds at the minimum
// of 5.
TEST_F(MapViewTest, FittingALineShowsAllOfItWithinTheZoomLimits) {
    RouteResult route;
    ASSERT_EQ(RouteSearch::plan(RouteKind::Driving, {39.9096, 116.4039}, {39.9401, 116.4612}, "", route), 0);
    std::vector<MapPoint> points;
    for (auto& step : route.routes[0].steps)
        points.insert(points.end(), step.points.begin(), step.points.end());
    auto line = std::make_shared<Polyline>(points);
    map.setMinZoomLevel(5);
    int changes = 0;
    map.onRegionDidChange = [&](MapView&, bool) { ++changes; };
    map.setVisibleMapRect(line->boundingMapRect());
    EXPECT_EQ(changes, 1);
    for (auto& point : points) {
        auto onScreen = map.convertCoordinate(point.coordinate());
        EXPECT_TRUE(onScreen.x >= -1e-6 && onScreen.x <= 320 + 1e-6 && onScreen.y >= -1e-6 &&
                    onScreen.y <= 480 + 1e-6);
    }
    map.setVisibleMapRect({{0, 0}, MapPoint::kWorldSize, MapPoint::kWorldSize});
    EXPECT_EQ(map.zoomLevel(), 5) << "held at the minimum";

    map.addOverlay(line);
    RecordingCanvas canvas;
    // Only exercises drawing with the line as an overlay; nothing recorded is checked.
    map.drawHierarchy(canvas);
    map.removeOverlays(map.overlays());
    EXPECT_TRUE(map.overlays().empty());
}

// The hook reuses a dequeued route_node view or makes one, each time setting a 10 by 20 image and
// a centre offset of (0, -10). After all annotations are removed, the next annotation must get the
// same view object, re-pointed at it, and the hook is asked twice in all.
TEST_F(MapViewTest, MarkersGetTheDelegatesViewsAndRemovedViewsAreReused) {
    int asked = 0;
    map.viewForAnnotationHook = [&](MapView& view, const std::shared_ptr<Annotation>& annotation) {
        ++asked;
        auto reused = view.dequeueReusableAnnotationView("route_node");
        auto marker = reused ? reused : std::make_shared<AnnotationView>(annotation, "route_node");
        marker->setImage(Image::filled({10, 20}, Color::red()));
        marker->setCenterOffset({0, -10});
        return marker;
    };
    auto start = std::make_shared<Annotation>();
    start->coordinate = map.centerCoordinate();
    map.addAnnotation(start);
    map.layoutIfNeeded();
    auto view = map.viewForAnnotation(start.get());
    ASSERT_TRUE(view);
    // The view's centre sits at 240 - 10 = 230 and half the 20-point image is 10, so its top is at
    // 220 and its bottom at the annotation's point, 240.
    EXPECT_NEAR(view->frame().origin.y, 240 - 10 - 10, 1e-6) << "bottom of the picture on the point";
    map.removeAnnotations(map.annotations());
    EXPECT_TRUE(map.annotations().empty());
    auto next = std::make_shared<Annotation>();
    map.addAnnotation(next);
    EXPECT_EQ(map.viewForAnnotation(next.get()), view);
    EXPECT_EQ(view->annotation(), next);
    EXPECT_EQ(asked, 2);
}

// A tap on a marker opens its title above it and a second closes it; markers without a callout or a
// title open nothing, and a removed marker's view comes back closed.
TEST_F(MapViewTest, ATapOnAMarkerTogglesItsCallout) {
    struct Case {
        const char* name;
        bool canShowCallout;
        std::string title;
        bool opens;
    };
    // Only a view that can show a callout and has a title opens.
    for (const auto& c : {Case{"callout", true, "起点", true}, Case{"no callout", false, "起点", false},
                          Case{"no title", true, "", false}}) {
        SCOPED_TRACE(c.name);
        auto marker = std::make_shared<Annotation>();
        marker->title = c.title;
        map.viewForAnnotationHook = [&](MapView&, const std::shared_ptr<Annotation>& annotation) {
            auto view = std::make_shared<AnnotationView>(annotation, "node");
            view->setCanShowCallout(c.canShowCallout);
            return view;
        };
        map.addAnnotation(marker);
        map.layoutIfNeeded();
        auto view = map.viewForAnnotation(marker.get());
        // A default Touch ending on the view counts as a tap.
        view->touchesEnded(Touch{});
        ASSERT_EQ(view->isSelected(), c.opens);
        if (c.opens) {
            EXPECT_EQ(view->callout()->text(), c.title);
            EXPECT_EQ(view->callout()->superview(), view.get());
            // A negative maxY in the view's own coordinates means above the picture.
            EXPECT_LT(view->callout()->frame().maxY(), 0) << "above the picture";
            view->touchesEnded(Touch{});
            EXPECT_FALSE(view->isSelected());
            EXPECT_TRUE(view->subviews().empty());
            // Reopened, then removed: the view must come back closed for reuse.
            view->touchesEnded(Touch{});
            map.removeAnnotation(marker);
            EXPECT_FALSE(view->isSelected()) << "a reused view comes back closed";
        }
        // Clears the map so the next case starts with no annotations.
        map.removeAnnotations(map.annotations());
    }
}

// A callout stays whole inside the map: aside at the left and right edges, under its marker at the
// top, cut to the map's width only when its title is wider; it follows when the map moves. Opening
// one closes the one before.
TEST_F(MapViewTest, ACalloutStaysInsideTheMap) {
    struct Case {
        const char* where;
        Point at;  // the marker's point in the map
        std::string title;
    };
    // The map's own rect, 0, 0, 320, 480.
    const Rect area = map.bounds();
    auto inside = [&](const Rect& r) {
        return r.minX() >= area.minX() && r.maxX() <= area.maxX() && r.minY() >= area.minY() &&
               r.maxY() <= area.maxY();
    };
    std::shared_ptr<AnnotationView> before;
    for (const auto& c :
         {Case{"middle", area.center(), "终点"}, Case{"right edge", {area.maxX() - 5, 200}, "王府井百货大楼"},
          Case{"left edge", {3, 200}, "王府井百货大楼"}, Case{"top", {160, 8}, "天安门广场"},
          Case{"wider than the map", {160, 200}, std::string(40 * 3, 'x')}}) {
        SCOPED_TRACE(c.where);
        auto marker = std::make_shared<Annotation>();
        marker->title = c.title;
        // The marker's coordinate is the one under the wanted screen point.
        marker->coordinate = map.convertPoint(c.at);
        map.viewForAnnotationHook = [](MapView&, const std::shared_ptr<Annotation>& annotation) {
            auto view = std::make_shared<AnnotationView>(annotation, "node");
            view->setCanShowCallout(true);
            return view;
        };
        map.addAnnotation(marker);
        map.layoutIfNeeded();
        auto view = map.viewForAnnotation(marker.get());
        view->touchesEnded(Touch{});
        ASSERT_TRUE(view->isSelected());
        if (before) {
            EXPECT_FALSE(before->isSelected()) << "one callout at a time";
        }
        // The callout's rect in map coordinates, for comparison with the area.
        Rect shown = view->callout()->convertRect(view->callout()->bounds(), &map);
        EXPECT_TRUE(inside(shown)) << shown.minX() << "," << shown.minY() << " " << shown.width();
        // Markers below y 100 show their callout above; the top case, at y 8, must show it under.
        if (c.at.y > 100) {
            EXPECT_LT(shown.maxY(), view->frame().minY()) << "above its marker";
        } else {
            EXPECT_GT(shown.minY(), view->frame().maxY()) << "under its marker";
        }

        // The map moves 30 points and back; the callout must still lie inside after the first
        // move.
        map.setCenterCoordinate(map.convertPoint({area.midX() - 30, area.midY()}));
        map.layoutIfNeeded();
        EXPECT_TRUE(inside(view->callout()->convertRect(view->callout()->bounds(), &map))) << "after a move";
        map.setCenterCoordinate(map.convertPoint({area.midX() + 30, area.midY()}));
        map.layoutIfNeeded();
        // Kept so the next case can check that opening its callout closed this one.
        before = view;
    }
}

// After half a second the user's fix is shown at the set position; once the view is about to
// disappear, no updates arrive over five more seconds.
TEST_F(MapViewTest, ShowsTheUserOnlyWhileOnScreen) {
    LocationManager::shared().setAuthorizationStatus(AuthorizationStatus::Authorized);
    LocationManager::shared().setPosition({22.5485, 114.0661});
    int updates = 0;
    map.onUserLocationUpdate = [&](MapView&, const Location&) { ++updates; };
    map.setShowsUserLocation(true);
    advance(0.5);
    ASSERT_TRUE(map.userLocation());
    EXPECT_EQ(map.userLocation()->coordinate, (Coordinate{22.5485, 114.0661}));
    map.viewWillDisappear();
    int seen = updates;
    advance(5);
    EXPECT_EQ(updates, seen);
}

namespace {

Touch touchAt(TouchPhase phase, Point now, Point before) {
    Touch touch;
    touch.phase = phase;
    touch.locationInWindow = now;
    touch.previousLocationInWindow = before;
    return touch;
}

}  // namespace

// The finger goes from x 260 to 160 in two moves, so the ground point first under 260 ends at the
// centre; will- and did-change are each reported once, did-change only on lift. A tap with no
// movement and then a cancel must add no reports.
TEST_F(MapViewTest, ADragMovesTheGroundWithTheFingerAndReportsOnceWhenLifted) {
    map.setZoomLevel(16);
    map.setCenterCoordinate({30.28, 120.16});
    int willChange = 0, didChange = 0;
    map.onRegionWillChange = [&](MapView&, bool) { ++willChange; };
    map.onRegionDidChange = [&](MapView&, bool) { ++didChange; };
    auto east = map.convertPoint({260, 240});

    map.touchesBegan(touchAt(TouchPhase::Began, {260, 240}, {260, 240}));
    map.touchesMoved(touchAt(TouchPhase::Moved, {210, 240}, {260, 240}));
    EXPECT_EQ(didChange, 0) << "not while the finger is down";
    map.touchesEnded(touchAt(TouchPhase::Ended, {160, 240}, {210, 240}));
    EXPECT_EQ(willChange, 1);
    EXPECT_EQ(didChange, 1);
    EXPECT_NEAR(map.centerCoordinate().longitude, east.longitude, 1e-9) << "the point under the finger";
    EXPECT_NEAR(map.centerCoordinate().latitude, east.latitude, 1e-9);

    map.touchesBegan(touchAt(TouchPhase::Began, {100, 100}, {100, 100}));
    map.touchesEnded(touchAt(TouchPhase::Ended, {100, 100}, {100, 100}));
    map.touchesCancelled(touchAt(TouchPhase::Cancelled, {0, 0}, {0, 0}));
    EXPECT_EQ(willChange + didChange, 2) << "a tap is no drag: no report";
}

TEST_F(MapViewTest, APinchZoomsWithinTheLimitsAndReports) {
    map.setMinZoomLevel(12);
    map.setMaxZoomLevel(19);
    map.setZoomLevel(18);
    int didChange = 0;
    map.onRegionDidChange = [&](MapView&, bool) { ++didChange; };
    struct Case {
        double scale;
        double zoom;
    };
    // Pinches add the log2 of the scale to the zoom: 18 + 1 = 19; 19 + 1 is capped at 19; 19 - 2 =
    // 17; 17 - 6 = 11 is raised to the minimum of 12; a scale of 0 changes nothing. Four of the
    // five pinches report, even the capped one.
    for (auto c : {Case{2, 19}, Case{2, 19}, Case{0.25, 17}, Case{1.0 / 64, 12}, Case{0, 12}}) {
        map.pinch(c.scale);
        EXPECT_EQ(map.zoomLevel(), c.zoom) << c.scale;
    }
    EXPECT_EQ(didChange, 4) << "a pinch of nothing is no pinch";
}

// Centred in Beijing at zoom 16, a Beijing place's name is drawn and a Shanghai one is not.
TEST_F(MapViewTest, DrawsTheNamesOfThePlacesInView) {
    map.setZoomLevel(16);
    map.setCenterCoordinate({39.909604, 116.403972});
    RecordingCanvas canvas;
    map.drawHierarchy(canvas);
    auto texts = canvas.textsDrawn();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "天安门广场"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "人民广场"), texts.end()) << "Shanghai is far away";
}

// A place's name stays whole inside the map: right of its dot where there is room, left of it at the
// right edge (the route page fits its line to the map, so its end often lies there), pushed in at
// the top and the bottom. A place off the map shows no name.
TEST_F(MapViewTest, APlaceNameStaysInsideTheMap) {
    struct Case {
        const char* where;
        Point at;  // where the place's dot lies in the map
        bool rightOfTheDot;
    };
    const std::string name = "中关村广场超市";
    const Coordinate place{39.989340, 116.317411};
    const Rect area = map.bounds();
    map.setZoomLevel(16);
    // The name goes left of its dot only near the right edge, including the top-right corner.
    for (const auto& c :
         {Case{"middle", area.center(), true}, Case{"right edge", {area.maxX() - 3, 200}, false},
          Case{"left edge", {3, 200}, true}, Case{"top right", {area.maxX() - 20, 2}, false},
          Case{"bottom", {100, area.maxY() - 1}, true}}) {
        SCOPED_TRACE(c.where);
        // Moves the map so that the place lies at c.at.
        Point now = map.convertCoordinate(place);
        // If the place is at x 200 and should be at 160, the new centre is the point at x 200,
        // which moves everything, the place included, 40 points left.
        map.setCenterCoordinate(
            map.convertPoint({area.midX() + now.x - c.at.x, area.midY() + now.y - c.at.y}));
        RecordingCanvas canvas;
        map.drawHierarchy(canvas);
        const CanvasOp* drawn = canvas.findText(name);
        ASSERT_NE(drawn, nullptr);
        Rect box = drawn->deviceBounds();
        EXPECT_TRUE(box.minX() >= area.minX() && box.maxX() <= area.maxX() && box.minY() >= area.minY() &&
                    box.maxY() <= area.maxY())
            << box.minX() << "," << box.minY() << " " << box.width() << "x" << box.height();
        // A single line shows the name was neither wrapped nor cut.
        ASSERT_EQ(drawn->lines.size(), 1u);
        EXPECT_EQ(drawn->lines[0].text, name) << "whole, not cut short";
        // The name is right of its dot exactly when its left edge lies past the dot's x.
        EXPECT_EQ(box.minX() > c.at.x, c.rightOfTheDot);
    }

    // Centring on a point one map width to the left moves the place, last at x 100, to 420, beyond
    // the 320-point map.
    map.setCenterCoordinate(map.convertPoint({area.midX() - area.width(), area.midY()}));
    RecordingCanvas canvas;
    map.drawHierarchy(canvas);
    EXPECT_EQ(canvas.findText(name), nullptr) << "a place off the map";
}

// On a map as large as the picker's the places' names never run into one another, at any of its zoom
// levels in any city; the blocks' small places are named only close in, where they lie about a
// name's width apart, and then a good many of them.
TEST_F(MapViewTest, PlaceNamesNeverRunIntoOneAnother) {
    // A 375 by 250 map, the picker's size, held at zoom 12 or more.
    MapView picker{Rect{0, 0, 375, 250}};
    picker.setMinZoomLevel(12);
    for (const auto& city : Gazetteer::shared().cities()) {
        auto isAtlasPlace = [&](const std::string& name) {
            return std::ranges::any_of(city.places, [&](auto& place) { return place.name == name; });
        };
        // Zooms 12 to 19 in whole steps, each centred on the city's first place.
        for (double zoom = 12; zoom <= 19; ++zoom) {
            SCOPED_TRACE(city.name + " at zoom " + std::to_string(int(zoom)));
            picker.setZoomLevel(zoom);
            picker.setCenterCoordinate(city.places[0].coordinate);
            RecordingCanvas canvas;
            picker.drawHierarchy(canvas);
            std::vector<const CanvasOp*> names;
            int blockNames = 0;
            for (const auto& op : canvas.ops()) {
                if (op.kind != CanvasOp::Kind::DrawText) continue;
                // Every name drawn is checked against each drawn before it for overlapping boxes.
                for (auto* other : names)
                    EXPECT_FALSE(other->deviceBounds().intersects(op.deviceBounds()))
                        << other->text << " / " << op.text;
                names.push_back(&op);
                // A name that isn't one of the city's atlas places counts as a block name.
                blockNames += isAtlasPlace(op.text) ? 0 : 1;
            }
            EXPECT_GE(names.size(), 1u) << "the place at the middle";
            // Below zoom 19 only atlas names may appear; at 19 there must be at least six block
            // names.
            if (zoom < 19) {
                EXPECT_EQ(blockNames, 0);
            } else {
                EXPECT_GE(blockNames, 6);
            }
        }
    }
}
