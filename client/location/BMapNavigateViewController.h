#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/BaseViewController.h"
#include "client/location/RouteAnnotation.h"
#include "kit/services/Location.h"
#include "kit/services/MapView.h"
#include "kit/services/RouteSearch.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/SegmentedControl.h"

namespace qb {

// The route from the customer's position to one shop: a switch in the bar between driving, transit
// and walking, the route drawn on the map with markers for its start, end, steps and way points,
// and a button that hands the trip to another maps app.
class BMapNavigateViewController : public BaseViewController {
public:
    static constexpr const char* kLoadingText = "全力加载中...";
    static constexpr const char* kHintText = "点击右侧按钮选择第三方导航";
    static constexpr const char* kNoLocationText = "请定位您的位置";
    static constexpr const char* kAppleMap = "苹果地图";
    static constexpr const char* kBaiduMap = "百度地图";
    static constexpr const char* kGaodeMap = "高德地图";
    static constexpr const char* kCancel = "取消";
    static constexpr const char* kBundleName = "mapapi.bundle";
    static constexpr double kMinZoomLevel = 5;
    // After fitting the route the map steps back a little, so that its ends are not on the edge.
    static constexpr double kFitZoomOut = 0.3;
    static constexpr double kNoLocationToastDuration = 3.0;

    // The shop, in the map service's coordinates (BD-09).
    kit::Coordinate endCoordinate() const { return endCoordinate_; }
    void setEndCoordinate(kit::Coordinate coordinate) { endCoordinate_ = coordinate; }
    // The city transit routes are searched in.
    const std::string& shopCity() const { return shopCity_; }
    void setShopCity(std::string city) { shopCity_ = std::move(city); }
    // Whether leaving shows the tab bar again (the opener hid it).
    bool isShowTabbar() const { return isShowTabbar_; }
    void setIsShowTabbar(bool show) { isShowTabbar_ = show; }
    // The first search: 1 driving, 2 transit, 3 walking, anything else driving.
    int navigationWay() const { return navigationWay_; }
    void setNavigationWay(int way) { navigationWay_ = way; }
    // The customer's position once the fix came.
    const std::optional<kit::Location>& location() const { return location_; }

    void createView() override;
    void back() override;

    // One fix, then the first search.
    void locationMyCoordinate();
    void driveNavigation();
    void busNavigation();
    void walkNavigation();
    void segmentedControllick(kit::SegmentedControl& control);

    void onGetDrivingRouteResult(kit::RouteSearch& search, const kit::RouteResult& result, int errorCode);
    void onGetTransitRouteResult(kit::RouteSearch& search, const kit::RouteResult& result, int errorCode);
    void onGetWalkingRouteResult(kit::RouteSearch& search, const kit::RouteResult& result, int errorCode);
    // The text shown for a route search's error code.
    static std::string routeErrorText(int errorCode);

    // Views for the route's markers and line; none for anything else (the map draws its own).
    std::shared_ptr<kit::AnnotationView> mapViewViewForAnnotation(
        kit::MapView& map, const std::shared_ptr<kit::Annotation>& annotation);
    std::shared_ptr<kit::PolylineView> mapViewViewForOverlay(kit::MapView& map,
                                                             const std::shared_ptr<kit::Polyline>& overlay);
    std::shared_ptr<kit::AnnotationView> getRouteAnnotationView(
        kit::MapView& map, const std::shared_ptr<RouteAnnotation>& annotation);
    // The path of a file in the map service's bundle inside the package; none without a name or bundle.
    static std::optional<std::string> getMyBundlePath1(const std::string& filename);
    // Shows the whole line.
    void mapViewFitPolyLine(const kit::Polyline& polyLine);

    // The hand-off sheet.
    void navigationButtonClick();
    // The hand-off to the map app `type` names (one of navigationTypes_).
    void navigateWith(const std::string& type);
    void createNavigationTypeArray();
    bool canOpenBaiDuMap() const;
    bool canOpenGaoDeMap() const;
    void p_goAppleMap();
    void p_goBaiDuMap();
    void p_goGaoDeMap();
    static kit::Coordinate transfomrCoordinateFromBaiDu(kit::Coordinate coordinate);

    // Parts, made on first use.
    const std::shared_ptr<kit::MapView>& mapView();
    const std::shared_ptr<kit::SegmentedControl>& segmentedControl();
    const std::shared_ptr<kit::View>& toolView();
    const std::shared_ptr<kit::Label>& endPointName();
    const std::shared_ptr<kit::Button>& navButton();
    const std::shared_ptr<kit::ActionSheet>& actionSheet();
    // The search of the route on its way, if any.
    const std::unique_ptr<kit::RouteSearch>& routeSearch() const { return routeSearch_; }
    const std::shared_ptr<ShowHUD>& hud() const { return hud_; }
    const std::vector<std::string>& navigationTypes() const { return navigationTypes_; }

protected:
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void layoutViews();
    void selectWay(int segment, void (BMapNavigateViewController::*search)());
    void startSearch(kit::RouteKind kind);
    void hideHud();
    void routeAnswered(kit::RouteKind kind, const kit::RouteResult& result, int errorCode);
    void showAnswer(kit::RouteKind kind, const kit::RouteResult& result, int errorCode);
    void showRoute(kit::RouteKind kind, const kit::RouteLine& route);
    kit::Coordinate startCoordinate() const;
    std::string baiDuDirectionURL() const;
    static std::string gaoDeNavigationURL(kit::Coordinate destination);

    kit::Coordinate endCoordinate_;
    std::string shopCity_;
    bool isShowTabbar_ = false;
    int navigationWay_ = 0;
    std::optional<kit::Location> location_;
    std::shared_ptr<kit::MapView> mapView_;
    std::shared_ptr<kit::SegmentedControl> segmentedControl_;
    std::unique_ptr<kit::RouteSearch> routeSearch_;
    std::shared_ptr<ShowHUD> hud_;
    std::shared_ptr<kit::View> toolView_;
    std::shared_ptr<kit::Label> endPointName_;
    std::shared_ptr<kit::Button> navButton_;
    std::shared_ptr<kit::ActionSheet> actionSheet_;
    std::vector<std::string> navigationTypes_;
};

}  // namespace qb
