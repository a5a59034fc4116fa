/*
 * Shows the route from the customer's position to one shop and offers to hand the trip to another
 * maps app. createView builds the map, the bottom strip and the switch in the bar, asks for one
 * location fix, then lists the maps apps that can be opened. The fix starts the first search, of
 * the kind navigationWay_ names. Each later search, from the fix or the switch, replaces
 * routeSearch_ and the HUD, and its answer either shows an error toast or redraws the markers and
 * line. The map gets its marker and line views through hooks set in viewWillAppear and cleared in
 * viewWillDisappear.
 */
#include "client/location/BMapNavigateViewController.h"

#include <algorithm>
#include <map>

#include "client/core/QBLocationServie.h"
#include "client/core/Tools.h"
#include "client/data/NetString.h"
#include "client/location/InternalMethod.h"
#include "client/location/TransformBD09ToGCJ02.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "kit/base/Bundle.h"
#include "kit/base/FileManager.h"
#include "kit/base/Format.h"
#include "kit/base/Log.h"
#include "kit/services/MapService.h"
#include "kit/services/MapsApp.h"
#include "kit/ui/Application.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

// In points; layoutViews takes 64 off the top and the bottom of the view for the map, so that it
// starts below the bar and the strip gets what is left.
constexpr double kBarBottom = 64;
constexpr double kNavButtonSize = 50;
constexpr double kNavButtonRightInset = 20;
constexpr double kHintLeft = 20;
constexpr double kHintHeight = 30;
constexpr double kSwitchWidthShare = 0.68;
constexpr double kSwitchHeight = 26;
// A step's direction counts in 30-degree units: direction 3 turns the arrow 90 degrees.
constexpr int kDegreesPerDirection = 30;

// The four placeholders take the start's latitude and longitude, then the shop's; these are BD-09
// values, not converted.
constexpr const char* kBaiDuDirectionFormat =
    "baidumap://map/direction?origin=%@,%@&destination=%@,%@&mode=driving";
constexpr const char* kBaiDuSource = "&src=quimbrel";
// The latitude and longitude put in here come from callers that have already converted the shop to
// GCJ-02.
constexpr const char* kGaoDeFormat =
    "iosamap://navi?sourceApplication=%@&backScheme=%@&lat=%f&lon=%f&dev=0&style=2";
constexpr const char* kGaoDeSourceName = "Quimbrel便捷购";
constexpr const char* kGaoDeBackScheme = "quimbrel";

// How each kind of marker looks: its reuse name, its picture in the map service's bundle, whether
// the picture turns with the marker's heading and whether the pin's point is its bottom middle.
struct MarkerLook {
    const char* reuseIdentifier;
    const char* picture;
    bool rotated;
    bool anchoredAtBottom;
};

// Keyed by RouteAnnotation type; a type missing here gets no view at all in
// getRouteAnnotationView.
const std::map<int, MarkerLook>& markerLooks() {
    static const std::map<int, MarkerLook> kLooks = {
        {RouteAnnotation::kStart, {"start_node", "images/icon_nav_start.png", false, true}},
        {RouteAnnotation::kEnd, {"end_node", "images/icon_nav_end.png", false, true}},
        {RouteAnnotation::kBusStop, {"bus_node", "images/icon_nav_bus.png", false, false}},
        {RouteAnnotation::kRailStop, {"rail_node", "images/icon_nav_rail.png", false, false}},
        {RouteAnnotation::kStep, {"route_node", "images/icon_direction.png", true, false}},
        {RouteAnnotation::kWayPoint, {"waypoint_node", "images/icon_nav_waypoint.png", true, false}},
    };
    return kLooks;
}

// Route search error codes with their toast text; routeErrorText uses kUnknownRouteErrorText for
// any code not listed.
const std::map<int, const char*>& routeErrorTexts() {
    static const std::map<int, const char*> kTexts = {
        {kit::MapSearchAmbiguousKeyword, "检索词有岐义"},
        {kit::MapSearchAmbiguousAddress, "检索地址有岐义"},
        {kit::MapSearchNoTransitInCity, "该城市不支持公交搜索"},
        {kit::MapSearchNoTransitAcrossCities, "不支持跨城市公交"},
        {kit::MapSearchResultNotFound, "没有找到检索结果"},
        {kit::MapSearchStartEndTooNear, "起终点太近"},
        {kit::MapSearchNetworkError, "网络连接错误"},
        {kit::MapSearchNetworkTimeout, "网络连接超时"},
    };
    return kTexts;
}

constexpr const char* kUnknownRouteErrorText = "暂时无法规划路线";

// The degree only changes the picture for looks marked rotated (steps and way points).
std::shared_ptr<RouteAnnotation> marker(int type, kit::Coordinate coordinate, std::string title,
                                        int degree = 0) {
    auto annotation = std::make_shared<RouteAnnotation>();
    annotation->setType(type);
    annotation->coordinate = coordinate;
    annotation->title = std::move(title);
    annotation->setDegree(degree);
    return annotation;
}

// An empty image when the bundle is not found or the file cannot be read, so the marker still gets
// a view.
kit::Image bundlePicture(const char* name) {
    auto path = BMapNavigateViewController::getMyBundlePath1(name);
    if (!path) return {};
    auto picture = kit::Image::fromFile(*path);
    return picture ? *picture : kit::Image();
}

}  // namespace

// Parts

const std::shared_ptr<kit::MapView>& BMapNavigateViewController::mapView() {
    // Made with an empty frame; layoutViews gives it its size on each viewWillAppear.
    if (!mapView_) {
        mapView_ = std::make_shared<kit::MapView>(kit::Rect{});
        mapView_->setMinZoomLevel(kMinZoomLevel);
        mapView_->setShowsUserLocation(true);
    }
    return mapView_;
}

const std::shared_ptr<kit::SegmentedControl>& BMapNavigateViewController::segmentedControl() {
    if (!segmentedControl_) {
        // Three empty titles, filled with pictures in the order drive, bus, walk, which is the
        // index order segmentedControllick and selectWay rely on.
        segmentedControl_ = std::make_shared<kit::SegmentedControl>(std::vector<std::string>{"", "", ""});
        // A share of the screen width: on a 375-point screen the switch is 255 points wide.
        segmentedControl_->setFrame(
            {0, 0, kit::Screen::main().bounds().size.width * kSwitchWidthShare, kSwitchHeight});
        segmentedControl_->setTintColor(kit::Color::whiteColor());
        const char* pictures[] = {"route_drive", "route_bus", "route_walk"};
        for (int i = 0; i < 3; ++i) segmentedControl_->setImage(packageImage(pictures[i]), i);
    }
    return segmentedControl_;
}

const std::shared_ptr<kit::View>& BMapNavigateViewController::toolView() {
    if (!toolView_) {
        toolView_ = std::make_shared<kit::View>();
        toolView_->setBackgroundColor(kit::Color::whiteColor());
    }
    return toolView_;
}

const std::shared_ptr<kit::Label>& BMapNavigateViewController::endPointName() {
    if (!endPointName_) {
        endPointName_ = std::make_shared<kit::Label>();
        endPointName_->setText(kHintText);
        endPointName_->setFont(kit::Font::systemFont(14));
        endPointName_->setBackgroundColor(kit::Color::whiteColor());
    }
    return endPointName_;
}

const std::shared_ptr<kit::Button>& BMapNavigateViewController::navButton() {
    if (!navButton_) {
        navButton_ = std::make_shared<kit::Button>(kit::ButtonType::System);
        navButton_->setBackgroundImage(packageImage("map_navi"));
        navButton_->setAccessibilityLabel("导航");
    }
    return navButton_;
}

const std::shared_ptr<kit::ActionSheet>& BMapNavigateViewController::actionSheet() {
    if (!actionSheet_) {
        // Built on the first tap, from navigationTypes_ as it is then; createView fills that list
        // first, and types added later never reach the sheet.
        actionSheet_ = kit::View::make<kit::ActionSheet>(std::string(), kCancel);
        for (const auto& type : navigationTypes_)
            actionSheet_->addButton(type, [weak = weakAs<BMapNavigateViewController>(), type] {
                if (auto page = weak.lock()) page->navigateWith(type);
            });
    }
    return actionSheet_;
}

// Life

void BMapNavigateViewController::createView() {
    // The closures hold the page weakly, so the controls do not keep it alive; once it is gone a
    // tap does nothing.
    auto weak = weakAs<BMapNavigateViewController>();
    view()->addSubview(mapView());
    view()->addSubview(toolView());
    toolView_->addSubview(endPointName());
    toolView_->addSubview(navButton());
    navButton_->addTarget(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto page = weak.lock()) page->navigationButtonClick();
    });
    kit::addAction(*segmentedControl(), kit::ControlEvent::ValueChanged,
                   [weak](kit::SegmentedControl& control) {
                       if (auto page = weak.lock()) page->segmentedControllick(control);
                   });
    navigationItem()->setTitleView(segmentedControl_);
    // The fix is asked for before the app list is made; the first search runs only when the fix
    // arrives.
    locationMyCoordinate();
    createNavigationTypeArray();
}

// With a 375×667 view: map at y 64, 539 high, ending at 603; strip 64 high below it; button at x
// 305, 50 square, centred in the strip; label from x 20, 305 wide, 30 high, centred on the button.
void BMapNavigateViewController::layoutViews() {
    auto size = view()->bounds().size;
    mapView_->setFrame({0, kBarBottom, size.width, size.height - 2 * kBarBottom});
    double mapBottom = mapView_->frame().maxY();
    toolView_->setFrame({0, mapBottom, size.width, size.height - mapBottom});
    double toolWidth = toolView_->bounds().size.width;
    navButton_->setFrame(
        {toolWidth - kNavButtonSize - kNavButtonRightInset, 0, kNavButtonSize, kNavButtonSize});
    // Keeps the button's x and moves its centre to the strip's vertical middle.
    setCenter(*navButton_, {navButton_->center().x, toolView_->bounds().midY()});
    endPointName_->setFrame({kHintLeft, 0, toolWidth - kNavButtonSize - kHintLeft, kHintHeight});
    setCenter(*endPointName_, {endPointName_->center().x, navButton_->center().y});
}

void BMapNavigateViewController::viewWillAppear(bool animated) {
    // The hooks are set again on each appearance because viewWillDisappear clears them.
    BaseViewController::viewWillAppear(animated);
    layoutViews();
    mapView_->viewWillAppear();
    auto weak = weakAs<BMapNavigateViewController>();
    mapView_->viewForAnnotationHook = [weak](kit::MapView& map,
                                             const std::shared_ptr<kit::Annotation>& annotation) {
        auto page = weak.lock();
        return page ? page->mapViewViewForAnnotation(map, annotation) : nullptr;
    };
    mapView_->viewForOverlayHook = [weak](kit::MapView& map, const std::shared_ptr<kit::Polyline>& overlay) {
        auto page = weak.lock();
        return page ? page->mapViewViewForOverlay(map, overlay) : nullptr;
    };
}

void BMapNavigateViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    mapView_->viewWillDisappear();
    // Cleared so that the map no longer calls into the page while it is hidden.
    mapView_->viewForAnnotationHook = nullptr;
    mapView_->viewForOverlayHook = nullptr;
    // A search still on its way is dropped with its HUD, which would otherwise hold the shell.
    routeSearch_.reset();
    hideHud();
}

void BMapNavigateViewController::back() {
    popViewControllerIsShowTabBar(isShowTabbar_);
}

// Searching

void BMapNavigateViewController::locationMyCoordinate() {
    auto weak = weakAs<BMapNavigateViewController>();
    // Only one fix is used; on error it is logged and no search starts, so the map shows no route
    // until the switch is tapped.
    QBLocationServie::sharedLocationService().locationCoordinateSuccess(
        [weak](const kit::Location& location) {
            auto page = weak.lock();
            if (!page) return;
            page->location_ = location;
            // navigationWay_ to switch segment: 2 gives segment 1 (transit), 3 gives segment 2
            // (walking), anything else segment 0 (driving).
            switch (page->navigationWay_) {
                case 2:
                    return page->selectWay(1, &BMapNavigateViewController::busNavigation);
                case 3:
                    return page->selectWay(2, &BMapNavigateViewController::walkNavigation);
                default:
                    return page->selectWay(0, &BMapNavigateViewController::driveNavigation);
            }
        },
        [](const kit::ServiceError& error) {
            kit::log(kit::format("location error = %@", error.description));
        });
}

void BMapNavigateViewController::selectWay(int segment, void (BMapNavigateViewController::*search)()) {
    segmentedControl()->setSelectedSegmentIndex(segment);
    (this->*search)();
}

void BMapNavigateViewController::segmentedControllick(kit::SegmentedControl& control) {
    // Any other index, such as no selection, starts nothing.
    switch (control.selectedSegmentIndex()) {
        case 0:
            return driveNavigation();
        case 1:
            return busNavigation();
        case 2:
            return walkNavigation();
        default:
            return;
    }
}

void BMapNavigateViewController::driveNavigation() {
    startSearch(kit::RouteKind::Driving);
}

void BMapNavigateViewController::busNavigation() {
    startSearch(kit::RouteKind::Transit);
}

void BMapNavigateViewController::walkNavigation() {
    startSearch(kit::RouteKind::Walking);
}

kit::Coordinate BMapNavigateViewController::startCoordinate() const {
    // Before the first fix this is 0,0, and searches and the Baidu address then use that point.
    return location_ ? location_->coordinate : kit::Coordinate{0, 0};
}

// Each search replaces the one before: its HUD goes and its answer is dropped with its search
// object, so that the map shows the kind the switch shows and no HUD is left over the shell.
void BMapNavigateViewController::startSearch(kit::RouteKind kind) {
    // The old HUD must go before hud_ is replaced, or nothing would be left to hide it.
    hideHud();
    hud_ = ShowHUD::showText(
        kLoadingText, [](ShowHUD&) {}, ShowHUD::shellHostView());
    // Assigning destroys the earlier search together with its onResult closure.
    routeSearch_ = std::make_unique<kit::RouteSearch>();
    auto weak = weakAs<BMapNavigateViewController>();
    routeSearch_->onResult = [weak](kit::RouteKind kind, const kit::RouteResult& result, int error) {
        if (auto page = weak.lock()) page->routeAnswered(kind, result, error);
    };
    bool started = false;
    switch (kind) {
        case kit::RouteKind::Driving:
            started = routeSearch_->drivingSearch(startCoordinate(), endCoordinate_);
            break;
        case kit::RouteKind::Transit:
            started = routeSearch_->transitSearch(startCoordinate(), endCoordinate_, shopCity_);
            break;
        case kit::RouteKind::Walking:
            started = routeSearch_->walkingSearch(startCoordinate(), endCoordinate_);
            break;
    }
    // A search that did not start will never answer, so its HUD is removed right away.
    if (!started) hideHud();
}

void BMapNavigateViewController::hideHud() {
    if (hud_) hud_->hide();
    hud_.reset();
}

void BMapNavigateViewController::routeAnswered(kit::RouteKind kind, const kit::RouteResult& result,
                                               int error) {
    // routeSearch_ is the search whose onResult fired, because each closure belongs to the search
    // object that holds it.
    auto& search = *routeSearch_;
    switch (kind) {
        case kit::RouteKind::Driving:
            return onGetDrivingRouteResult(search, result, error);
        case kit::RouteKind::Transit:
            return onGetTransitRouteResult(search, result, error);
        case kit::RouteKind::Walking:
            return onGetWalkingRouteResult(search, result, error);
    }
}

void BMapNavigateViewController::onGetDrivingRouteResult(kit::RouteSearch&, const kit::RouteResult& result,
                                                         int errorCode) {
    showAnswer(kit::RouteKind::Driving, result, errorCode);
}

void BMapNavigateViewController::onGetTransitRouteResult(kit::RouteSearch&, const kit::RouteResult& result,
                                                         int errorCode) {
    showAnswer(kit::RouteKind::Transit, result, errorCode);
}

void BMapNavigateViewController::onGetWalkingRouteResult(kit::RouteSearch&, const kit::RouteResult& result,
                                                         int errorCode) {
    showAnswer(kit::RouteKind::Walking, result, errorCode);
}

// An error leaves the last route on the map.
void BMapNavigateViewController::showAnswer(kit::RouteKind kind, const kit::RouteResult& result,
                                            int errorCode) {
    hideHud();
    // The HUD is gone before the toast; an error draws nothing.
    if (errorCode != kit::MapSearchNoError) return Tools::showHUD(routeErrorText(errorCode));
    // Only the first route is drawn; an answer with no routes leaves the map as it was.
    if (!result.routes.empty()) showRoute(kind, result.routes.front());
}

std::string BMapNavigateViewController::routeErrorText(int errorCode) {
    auto found = routeErrorTexts().find(errorCode);
    return found == routeErrorTexts().end() ? kUnknownRouteErrorText : found->second;
}

// The start before the first step, the end before the last (a route of one step has no end
// marker), a marker per step and, when driving, per way point; one line through every step.
void BMapNavigateViewController::showRoute(kit::RouteKind kind, const kit::RouteLine& route) {
    auto& map = *mapView();
    // Every marker and line is removed before the new route is drawn, so routes never pile up.
    map.removeAnnotations(map.annotations());
    map.removeOverlays(map.overlays());
    std::vector<kit::MapPoint> points;
    const std::size_t count = route.steps.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto& step = route.steps[i];
        // For three steps: start before step 0, end before step 2, and step markers 0, 1 and 2;
        // for one step only the start.
        if (i == 0)
            map.addAnnotation(marker(RouteAnnotation::kStart, route.starting, "起点"));
        else if (i == count - 1)
            map.addAnnotation(marker(RouteAnnotation::kEnd, route.terminal, "终点"));
        // Transit steps all use the rail marker; other kinds get an arrow turned to the step's
        // heading.
        if (kind == kit::RouteKind::Transit)
            map.addAnnotation(marker(RouteAnnotation::kRailStop, step.entrance, step.instruction));
        else
            map.addAnnotation(marker(RouteAnnotation::kStep, step.entrance, step.instruction,
                                     step.direction * kDegreesPerDirection));
        // The line joins the steps' points in step order.
        points.insert(points.end(), step.points.begin(), step.points.end());
    }
    // Way points are marked only on driving routes.
    if (kind == kit::RouteKind::Driving)
        for (const auto& wayPoint : route.wayPoints)
            map.addAnnotation(marker(RouteAnnotation::kWayPoint, wayPoint.location, wayPoint.name));
    auto line = std::make_shared<kit::Polyline>(std::move(points));
    map.addOverlay(line);
    mapViewFitPolyLine(*line);
}

void BMapNavigateViewController::mapViewFitPolyLine(const kit::Polyline& polyLine) {
    // An empty line leaves the view where it is rather than fitting an empty rectangle.
    if (polyLine.points().empty()) return;
    auto& map = *mapView();
    map.setVisibleMapRect(polyLine.boundingMapRect());
    // Steps out by kFitZoomOut after the fit: zoom 15 becomes 14.7.
    map.setZoomLevel(map.zoomLevel() - kFitZoomOut);
}

// Marker and line views

std::shared_ptr<kit::AnnotationView> BMapNavigateViewController::mapViewViewForAnnotation(
    kit::MapView& map, const std::shared_ptr<kit::Annotation>& annotation) {
    // Any annotation that is not a RouteAnnotation gets null, so the map draws its own view for
    // it.
    auto route = std::dynamic_pointer_cast<RouteAnnotation>(annotation);
    return route ? getRouteAnnotationView(map, route) : nullptr;
}

std::shared_ptr<kit::PolylineView> BMapNavigateViewController::mapViewViewForOverlay(
    kit::MapView&, const std::shared_ptr<kit::Polyline>& overlay) {
    if (!overlay) return nullptr;
    auto view = std::make_shared<kit::PolylineView>(overlay);
    view->fillColor = kit::Color::rgb(0, 1, 1, 1);
    view->strokeColor = kit::Color::rgb(0, 0, 1, 0.7);
    view->lineWidth = 3;
    return view;
}

std::shared_ptr<kit::AnnotationView> BMapNavigateViewController::getRouteAnnotationView(
    kit::MapView& map, const std::shared_ptr<RouteAnnotation>& annotation) {
    auto found = markerLooks().find(annotation->type());
    if (found == markerLooks().end()) return nullptr;
    const MarkerLook& look = found->second;
    // Views are reused per look; a new view gets its picture, callout and offset only once, when
    // it is made.
    auto view = map.dequeueReusableAnnotationView(look.reuseIdentifier);
    if (!view) {
        view = std::make_shared<kit::AnnotationView>(annotation, look.reuseIdentifier);
        view->setImage(bundlePicture(look.picture));
        view->setCanShowCallout(true);
        // Lifts the picture by half its height, so a 40-point pin moves up 20 and its bottom
        // middle sits on the coordinate.
        if (look.anchoredAtBottom) view->setCenterOffset({0, -view->bounds().size.height / 2});
    }
    // A reused arrow is drawn again at its new marker's heading.
    if (look.rotated)
        view->setImage(imageRotatedByDegrees(bundlePicture(look.picture), annotation->degree()));
    view->setAnnotation(annotation);
    return view;
}

std::optional<std::string> BMapNavigateViewController::getMyBundlePath1(const std::string& filename) {
    if (filename.empty()) return std::nullopt;
    // The first root that has the bundle directory wins; whether the file itself exists is not
    // checked.
    for (const auto& root : kit::Bundle::main().rootPaths()) {
        auto bundle = root / kBundleName;
        if (kit::FileManager::isDirectory(bundle)) return (bundle / filename).string();
    }
    return std::nullopt;
}

// Handing the trip over

void BMapNavigateViewController::createNavigationTypeArray() {
    // Apple Maps is always offered and comes first; this order is the order of the sheet's
    // buttons.
    navigationTypes_ = {kAppleMap};
    if (canOpenBaiDuMap()) navigationTypes_.emplace_back(kBaiduMap);
    if (canOpenGaoDeMap()) navigationTypes_.emplace_back(kGaodeMap);
}

std::string BMapNavigateViewController::baiDuDirectionURL() const {
    auto start = startCoordinate();
    return kit::format(kBaiDuDirectionFormat, start.latitude, start.longitude, endCoordinate_.latitude,
                       endCoordinate_.longitude);
}

// The whole address is escaped, the source name included.
std::string BMapNavigateViewController::gaoDeNavigationURL(kit::Coordinate destination) {
    return urlEscaped(kit::format(kGaoDeFormat, kGaoDeSourceName, kGaoDeBackScheme, destination.latitude,
                                  destination.longitude));
}

bool BMapNavigateViewController::canOpenBaiDuMap() const {
    // Before the first fix this builds the address from 0,0; it only tests whether the app can be
    // opened.
    return kit::Application::shared().canOpenURL(baiDuDirectionURL());
}

bool BMapNavigateViewController::canOpenGaoDeMap() const {
    // Tests with the shop converted to GCJ-02, the same address p_goGaoDeMap opens.
    return kit::Application::shared().canOpenURL(
        gaoDeNavigationURL(transfomrCoordinateFromBaiDu(endCoordinate_)));
}

void BMapNavigateViewController::navigationButtonClick() {
    actionSheet()->showInView(*view());
}

void BMapNavigateViewController::navigateWith(const std::string& type) {
    if (type == kAppleMap)
        p_goAppleMap();
    else if (type == kBaiduMap)
        p_goBaiDuMap();
    else if (type == kGaodeMap)
        p_goGaoDeMap();
}

void BMapNavigateViewController::p_goAppleMap() {
    // Apple Maps gets the shop converted from BD-09 to GCJ-02, and a driving trip from the current
    // location with traffic shown.
    auto destination = transfomrCoordinateFromBaiDu(endCoordinate_);
    kit::MapsLaunchOptions options;
    options.directionsMode = kit::DirectionsMode::Driving;
    options.showsTraffic = true;
    kit::MapsApp::shared().openMapsWithItems(
        {kit::MapItem::forCurrentLocation(), kit::MapItem::at(destination)}, options);
}

void BMapNavigateViewController::p_goBaiDuMap() {
    // Without a fix there is no origin, so a toast shows for kNoLocationToastDuration seconds and
    // nothing is opened.
    if (!location_) {
        ShowHUD::showOnlyCustomInfoWithString(
            kNoLocationText, [](ShowHUD&) {}, kNoLocationToastDuration, ShowHUD::shellHostView());
        return;
    }
    // kBaiDuSource is added only when opening, not in the address canOpenBaiDuMap tests.
    kit::Application::shared().openURL(baiDuDirectionURL() + kBaiDuSource);
}

void BMapNavigateViewController::p_goGaoDeMap() {
    kit::Application::shared().openURL(gaoDeNavigationURL(transfomrCoordinateFromBaiDu(endCoordinate_)));
}

kit::Coordinate BMapNavigateViewController::transfomrCoordinateFromBaiDu(kit::Coordinate coordinate) {
    return transformBD09ToGCJ02(coordinate);
}

}  // namespace qb
