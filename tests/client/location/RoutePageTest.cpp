/*
 * Drives BMapNavigateViewController inside the tab shell, using the harness's scripted map,
 * location, installed-app and clock services. Most tests open the page through the fixture's
 * open(), which pushes it onto tab 0's stack and advances the clock so the location fix and the
 * first driving answer arrive. Others feed route results straight into the page's search
 * callbacks, then read back the markers, the polyline, the HUDs and the panels. The hand-off tests
 * record the URLs, maps-app trips and HandOff reports made when another map app is chosen. The
 * free tests cover the coordinate conversion, image rotation and bundle pictures.
 */
#include <algorithm>
#include <tuple>

#include <gtest/gtest.h>

#include "client/app/VornTabBarController.h"
#include "client/location/BMapNavigateViewController.h"
#include "client/location/InternalMethod.h"
#include "client/location/RouteAnnotation.h"
#include "client/location/TransformBD09ToGCJ02.h"
#include "client/toolbox/StandInPage.h"
#include "kit/gfx/Canvas.h"
#include "kit/services/GeoCodeSearch.h"
#include "kit/services/InstalledApps.h"
#include "kit/services/LocationManager.h"
#include "kit/services/MapService.h"
#include "kit/services/MapsApp.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "tests/client/ClientTest.h"

namespace qb {

namespace {

using Page = BMapNavigateViewController;

// A shop a little north-east of where a fresh phone stands (Tian'anmen).
const kit::Coordinate kShop{39.925, 116.42};
// The demo's pick-up point in Shanghai, 1,071 km from there.
const kit::Coordinate kShanghaiPickUpPoint{31.2005, 121.4435};

// What a marker says about itself: kind, title and heading.
using MarkerFacts = std::tuple<int, std::string, int>;

// A route of `steps` steps going north, each with two points of its own, and `wayPoints` way points.
kit::RouteResult route(int steps, int wayPoints = 0) {
    // For route(3, 2) the line runs from 39.90 to 39.93. Step i starts 0.01 × i north of the start
    // and ends one hundredth further north and 0.002 × i east. It carries i + 1 as its third
    // field, which the marker tests expect back as headings 30, 60 and 90.
    kit::RouteLine line;
    line.starting = {39.90, 116.40};
    line.terminal = {39.90 + 0.01 * steps, 116.40};
    for (int i = 0; i < steps; ++i) {
        kit::Coordinate entrance{39.90 + 0.01 * i, 116.40};
        line.steps.push_back(
            {entrance,
             "第" + std::to_string(i + 1) + "步",
             i + 1,
             {kit::MapPoint::forCoordinate(entrance),
              kit::MapPoint::forCoordinate({entrance.latitude + 0.01, 116.40 + 0.002 * i})}});
    }
    // Way points sit every 0.005 degrees north of the start, so with two of them both fall inside
    // the first step's stretch.
    for (int i = 0; i < wayPoints; ++i)
        line.wayPoints.push_back({{39.90 + 0.005 * (i + 1), 116.40}, "途经" + std::to_string(i + 1)});
    return {{line}};
}

// The route page pushed by a page of tab 0's stack in the tab shell, the map service started.
class RoutePageTest : public ClientTest {
protected:
    RoutePageTest() {
        // Resetting before starting the service means no search state from an earlier test reaches
        // this one.
        kit::MapService::shared().reset();
        EXPECT_TRUE(kit::MapService::shared().start("test-key"));
        shell->setViewControllers({stack});
        window->setRootViewController(shell);
        window->makeKeyAndVisible();
        WeakDictionary::addObject(window, "window");
        WeakDictionary::addObject(shell, "TabBarController");
    }
    ~RoutePageTest() override {
        // Any action sheet left open by a hand-off test is dismissed without animation, so
        // visibleActionSheets starts empty in the next test.
        for (auto& sheet : kit::ActionSheet::visibleActionSheets()) sheet->dismiss(0, false);
        kit::MapService::shared().reset();
    }

    // Pushes the page as its openers do and lets the fix and the first answer come.
    std::shared_ptr<Page> open(bool showTabbar = false, int way = 0) {
        // The page is set up the way its openers do it: destination, city, tab bar flag and route
        // kind, all before it is pushed.
        auto page = std::make_shared<Page>();
        page->setEndCoordinate(shop);
        page->setShopCity(shopCity);
        page->setIsShowTabbar(showTabbar);
        page->setNavigationWay(way);
        opener->pushViewController(page, true);
        settle();
        return page;
    }
    void settle() {
        // Three half-second ticks, 1.5 s in all, let the fix, the search and its answer come.
        // Tests that start a search by hand call it again to let that answer land.
        for (int i = 0; i < 3; ++i) app.advance(0.5);
    }

    // Facts come out in the map's annotation order, so tests compare whole sequences with the
    // order included.
    static std::vector<MarkerFacts> markers(Page& page) {
        std::vector<MarkerFacts> facts;
        for (auto& annotation : page.mapView()->annotations()) {
            auto marker = std::dynamic_pointer_cast<RouteAnnotation>(annotation);
            facts.emplace_back(marker->type(), marker->title, marker->degree());
        }
        return facts;
    }
    static std::vector<int> markerTypes(Page& page) {
        std::vector<int> types;
        for (auto& [type, title, degree] : markers(page)) types.push_back(type);
        return types;
    }
    std::vector<std::string> shellHuds() const { return hudTexts(*shell->view()); }
    std::vector<std::string> panels() const { return hudTexts(*window); }
    // Only the topmost sheet is read, and with no sheet showing the list is empty.
    static std::vector<std::string> sheetTitles() {
        auto sheets = kit::ActionSheet::visibleActionSheets();
        std::vector<std::string> titles;
        if (sheets.empty()) return titles;
        for (int i = 0; i < sheets.back()->numberOfButtons(); ++i)
            titles.push_back(sheets.back()->buttonTitleAtIndex(i));
        return titles;
    }

    // Tests change shop and shopCity before calling open() to send the page to another
    // destination.
    kit::Coordinate shop = kShop;
    std::string shopCity = "北京";
    std::shared_ptr<kit::Window> window = std::make_shared<kit::Window>();
    std::shared_ptr<StandInPage> opener = std::make_shared<StandInPage>("附近店铺");
    std::shared_ptr<kit::NavigationController> stack = std::make_shared<kit::NavigationController>(opener);
    std::shared_ptr<VornTabBarController> shell = std::make_shared<VornTabBarController>();
    // A bare RouteSearch that is passed as the sender when a test calls a result callback
    // directly.
    kit::RouteSearch search;
};

// open() with the default way 0 must end with a drawn driving route: the start marker first, the
// scripted answer's markers, exactly one polyline, and no HUD left on the shell.
TEST_F(RoutePageTest, TheFixStartsADrivingSearchWhoseRouteIsDrawnAndFitted) {
    auto page = open();
    EXPECT_EQ(page->segmentedControl()->selectedSegmentIndex(), 0);
    EXPECT_EQ(page->navigationItem()->titleView(), page->segmentedControl());
    EXPECT_TRUE(page->location());
    auto types = markerTypes(*page);
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front(), RouteAnnotation::kStart);
    EXPECT_EQ(std::count(types.begin(), types.end(), RouteAnnotation::kStep), 2) << "the planner's two legs";
    EXPECT_EQ(std::count(types.begin(), types.end(), RouteAnnotation::kWayPoint), 1);
    ASSERT_EQ(page->mapView()->overlays().size(), 1u);
    EXPECT_TRUE(shellHuds().empty()) << "the loading HUD went with the answer";
}

TEST_F(RoutePageTest, TheOpenerPicksTheFirstKind) {
    struct Case {
        int way;
        int segment;
        int markerType;
    };
    // Way 2 opens on segment 1 with three rail stops, and way 3 opens on segment 2 with two steps.
    // An unknown way such as 7 falls back to segment 0, driving, the only kind whose answer brings
    // a way point.
    for (auto c : {Case{2, 1, RouteAnnotation::kRailStop}, Case{3, 2, RouteAnnotation::kStep},
                   Case{7, 0, RouteAnnotation::kStep}}) {
        SCOPED_TRACE(c.way);
        auto page = open(false, c.way);
        EXPECT_EQ(page->segmentedControl()->selectedSegmentIndex(), c.segment);
        auto types = markerTypes(*page);
        EXPECT_EQ(std::count(types.begin(), types.end(), c.markerType), c.way == 2 ? 3 : 2);
        EXPECT_EQ(std::count(types.begin(), types.end(), RouteAnnotation::kWayPoint), c.segment == 0 ? 1 : 0);
        // Popping back to the opener between cases lets the next open() push a fresh page.
        stack->popToRootViewController(false);
    }
}

TEST_F(RoutePageTest, MarkersForStartEndStepsAndWayPoints) {
    auto page = open();
    struct Case {
        const char* name;
        int steps;
        int wayPoints;
        std::vector<MarkerFacts> expected;
    };
    // Each tuple is kind, title and heading. The end marker sits just before the last step's
    // marker, and a one-step route gets none. Way points follow all the steps with heading 0.
    const Case cases[] = {
        {"one step: no end marker", 1, 0, {{0, "起点", 0}, {4, "第1步", 30}}},
        {"three steps, two way points",
         3,
         2,
         {{0, "起点", 0},
          {4, "第1步", 30},
          {4, "第2步", 60},
          {1, "终点", 0},
          {4, "第3步", 90},
          {5, "途经1", 0},
          {5, "途经2", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Feeding a second answer into the same page checks that markers and line are replaced
        // rather than added to.
        page->onGetDrivingRouteResult(search, route(c.steps, c.wayPoints), 0);
        EXPECT_EQ(markers(*page), c.expected);
        ASSERT_EQ(page->mapView()->overlays().size(), 1u) << "the earlier line went";
        EXPECT_EQ(page->mapView()->overlays()[0]->points().size(), std::size_t(2 * c.steps));
    }
    // After the loop the map holds the three-step route, so index 3 is the end marker at the
    // terminal and index 4 is the third step at its entrance.
    auto& annotations = page->mapView()->annotations();
    EXPECT_EQ(annotations[0]->coordinate, route(3).routes[0].starting);
    EXPECT_EQ(annotations[3]->coordinate, route(3).routes[0].terminal);
    EXPECT_EQ(annotations[4]->coordinate, route(3).routes[0].steps[2].entrance);
}

TEST_F(RoutePageTest, TransitMarksEveryStepAsARailStopAndWalkingHasNoWayPoints) {
    auto page = open();
    page->onGetTransitRouteResult(search, route(3, 2), 0);
    // Transit gives every step kind 3 with heading 0 and draws none of route(3, 2)'s two way
    // points. Walking keeps the step kind 4 and also leaves way points out.
    EXPECT_EQ(markerTypes(*page), (std::vector<int>{0, 3, 3, 1, 3}));
    EXPECT_EQ(std::get<2>(markers(*page)[1]), 0) << "stops do not turn";
    page->onGetWalkingRouteResult(search, route(2, 2), 0);
    EXPECT_EQ(markerTypes(*page), (std::vector<int>{0, 4, 1, 4}));
}

TEST_F(RoutePageTest, TheLineRunsThroughEveryStepInOrderAndTheMapFitsIt) {
    auto page = open();
    auto result = route(3);
    page->onGetDrivingRouteResult(search, result, 0);
    // The polyline is every step's points joined in step order, which makes six points for
    // route(3).
    auto& line = *page->mapView()->overlays().at(0);
    std::vector<kit::MapPoint> expected;
    for (auto& step : result.routes[0].steps)
        expected.insert(expected.end(), step.points.begin(), step.points.end());
    EXPECT_EQ(line.points(), expected);

    auto& map = *page->mapView();
    auto box = line.boundingMapRect();
    auto shown = map.visibleMapRect();
    // The visible rect must be centred on the line's bounding box to within one map unit.
    EXPECT_NEAR(shown.centre().x, box.centre().x, 1);
    EXPECT_NEAR(shown.centre().y, box.centre().y, 1);
    // Zoomed out by 0.3 from the level that just holds the line: 2^0.3 times as much ground shows.
    double fitted = std::max(box.width / shown.width, box.height / shown.height);
    EXPECT_NEAR(fitted, std::exp2(-0.3), 1e-6);

    auto zoom = map.zoomLevel();
    page->mapViewFitPolyLine(kit::Polyline({}));
    EXPECT_EQ(map.zoomLevel(), zoom) << "a line without points changes nothing";
}

// A pick-up point in another city, a thousand kilometres away: the map, fitted to the route's line,
// holds the whole line and both end markers' pictures.
TEST_F(RoutePageTest, ARouteToAnotherCityShowsBothEndsAndTheWholeLine) {
    // Moving the destination to the far city before open() makes the first driving answer span
    // about a thousand kilometres.
    shop = kShanghaiPickUpPoint;
    shopCity = "上海";
    auto page = open();
    auto& map = *page->mapView();
    ASSERT_EQ(map.overlays().size(), 1u) << "the route search found the way";
    // Layout runs first so that bounds and coordinate conversion use the map's final size.
    map.layoutIfNeeded();
    const kit::Rect shown = map.bounds();
    // An inclusive test in the map view's own coordinates, checked against its bounds.
    auto onTheMap = [&](kit::Point point) {
        return point.x >= shown.minX() && point.x <= shown.maxX() && point.y >= shown.minY() &&
               point.y <= shown.maxY();
    };
    for (auto& point : map.overlays()[0]->points()) {
        auto at = map.convertCoordinate(point.coordinate());
        EXPECT_TRUE(onTheMap(at)) << at.x << "," << at.y;
    }
    for (auto type : {RouteAnnotation::kStart, RouteAnnotation::kEnd}) {
        SCOPED_TRACE(type);
        auto& annotations = map.annotations();
        auto found = std::find_if(annotations.begin(), annotations.end(), [&](auto& annotation) {
            return std::dynamic_pointer_cast<RouteAnnotation>(annotation)->type() == type;
        });
        ASSERT_NE(found, annotations.end());
        // The whole frame of each end marker's view, top-left and bottom-right corners alike, must
        // lie inside the bounds, not only the point it marks.
        auto picture = map.viewForAnnotation(found->get())->frame();
        EXPECT_TRUE(onTheMap(picture.origin) && onTheMap({picture.maxX(), picture.maxY()}))
            << picture.minX() << "," << picture.minY() << " " << picture.width() << "x" << picture.height();
    }
}

TEST_F(RoutePageTest, MarkerViewsCarryTheBundlePicturesAndAreReusedByName) {
    auto page = open();
    page->onGetDrivingRouteResult(search, route(3, 1), 0);
    auto& map = *page->mapView();
    auto& annotations = map.annotations();
    auto start = map.viewForAnnotation(annotations[0].get());
    auto step = map.viewForAnnotation(annotations[1].get());
    ASSERT_TRUE(start && step);
    EXPECT_EQ(start->reuseIdentifier(), "start_node");
    EXPECT_EQ(step->reuseIdentifier(), "route_node");
    EXPECT_FALSE(start->image().isNull());
    EXPECT_TRUE(start->canShowCallout());
    EXPECT_EQ(start->centerOffset().y, -start->bounds().size.height / 2) << "its point is its bottom middle";
    EXPECT_EQ(step->centerOffset().y, 0);
    // Step arrows are rotated to each step's heading, and the rotated image must keep the bundle
    // picture's size.
    auto picture = kit::Image::fromFile(*Page::getMyBundlePath1("images/icon_direction.png"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(step->image().size(), picture->size()) << "turned, not grown";

    // The next route takes the same views back, the arrows turned to their new headings.
    page->onGetDrivingRouteResult(search, route(2), 0);
    // The start marker gets the very same view object back, and the step view is pointed at the
    // new annotation. Its top-left pixel must still match the bundle arrow's.
    EXPECT_EQ(map.viewForAnnotation(map.annotations()[0].get()), start);
    auto reused = map.viewForAnnotation(map.annotations()[1].get());
    EXPECT_EQ(reused->annotation(), map.annotations()[1]);
    EXPECT_EQ(reused->image().pixel(0, 0), picture->pixel(0, 0));

    // Kinds the page does not draw, and markers that are not the page's own.
    auto bus = std::make_shared<RouteAnnotation>();
    bus->setType(RouteAnnotation::kBusStop);
    EXPECT_EQ(page->mapViewViewForAnnotation(map, bus)->reuseIdentifier(), "bus_node");
    auto odd = std::make_shared<RouteAnnotation>();
    odd->setType(6);
    EXPECT_FALSE(page->mapViewViewForAnnotation(map, odd));
    EXPECT_FALSE(page->mapViewViewForAnnotation(map, std::make_shared<kit::Annotation>()));
}

TEST_F(RoutePageTest, TheLineIsBlueOverCyanAndThreePointsWide) {
    auto page = open();
    // The renderer's style does not depend on the line's points, so an empty polyline is enough to
    // read it.
    auto view = page->mapViewViewForOverlay(*page->mapView(),
                                            std::make_shared<kit::Polyline>(std::vector<kit::MapPoint>{}));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->fillColor, kit::Color::rgb(0, 1, 1, 1));
    EXPECT_EQ(view->strokeColor, kit::Color::rgb(0, 0, 1, 0.7));
    EXPECT_EQ(view->lineWidth, 3);
}

TEST_F(RoutePageTest, AnErrorCodeShowsItsTextAndLeavesTheRoute) {
    auto page = open();
    page->onGetDrivingRouteResult(search, route(2), 0);
    auto before = markers(*page);
    // Codes 1 to 6, 8 and 9 each have their own text, while 7 and an unknown code such as 42 share
    // the generic one.
    const std::pair<int, const char*> cases[] = {
        {1, "检索词有岐义"},      {2, "检索地址有岐义"},   {3, "该城市不支持公交搜索"},
        {4, "不支持跨城市公交"},  {5, "没有找到检索结果"}, {6, "起终点太近"},
        {8, "网络连接错误"},      {9, "网络连接超时"},     {7, "暂时无法规划路线"},
        {42, "暂时无法规划路线"},
    };
    for (auto [code, text] : cases) {
        SCOPED_TRACE(code);
        // An error answer with an empty result must show exactly one panel and keep the markers
        // from the earlier driving answer.
        page->onGetTransitRouteResult(search, {}, code);
        EXPECT_EQ(panels(), std::vector<std::string>{text});
        EXPECT_EQ(markers(*page), before);
        // Three seconds let the panel go before the next code, so panels() holds a single text
        // each time.
        app.advance(3);
    }
}

TEST_F(RoutePageTest, WithoutAFixNothingIsSearchedAndALaterTapSearchesFromZero) {
    // With location denied no fix arrives, so the page logs the location error and never creates a
    // route search.
    kit::LocationManager::shared().setAuthorizationStatus(kit::AuthorizationStatus::Denied);
    auto page = open();
    EXPECT_FALSE(page->location());
    EXPECT_TRUE(app.log().contains("location error = "));
    EXPECT_TRUE(page->mapView()->annotations().empty());
    EXPECT_FALSE(page->routeSearch());

    // Selecting segment 2 and calling the tap handler by hand starts a search from the unset
    // position. The scripted service answers it with the no-result code.
    page->segmentedControl()->setSelectedSegmentIndex(2);
    page->segmentedControllick(*page->segmentedControl());
    EXPECT_EQ(shellHuds(), std::vector<std::string>{Page::kLoadingText});
    settle();
    EXPECT_TRUE(shellHuds().empty());
    EXPECT_EQ(panels(), std::vector<std::string>{"没有找到检索结果"}) << "0, 0 lies in no city";
}

TEST_F(RoutePageTest, ASearchTheServiceRefusesHidesItsHud) {
    auto page = open();
    auto before = markers(*page);
    // The service's scripted refusal of the next search must leave no HUD, no error panel and the
    // markers unchanged.
    kit::MapService::shared().scriptRefusal();
    page->busNavigation();
    settle();
    EXPECT_TRUE(shellHuds().empty());
    EXPECT_TRUE(panels().empty());
    EXPECT_EQ(markers(*page), before);
}

// The HUD covers the whole shell: one left behind would hold every touch.
TEST_F(RoutePageTest, ASecondKindBeforeTheFirstAnswerLeavesOneHudAndItsOwnRoute) {
    auto page = open();
    // Two kinds are tapped back to back, and the bus search's HUD must start going once the
    // walking search begins, so only one still shows.
    page->busNavigation();
    page->walkNavigation();
    auto huds = kit::Hud::allHUDsForView(*shell->view());
    EXPECT_EQ(std::count_if(huds.begin(), huds.end(), [](auto& hud) { return hud->isShowing(); }), 1)
        << "the first search's HUD is on its way out";
    // Reversing the answers makes the earlier transit answer arrive after the walking one, so the
    // page must ignore the answer of a search it has replaced.
    kit::MapService::shared().setAnswersReversed(true);
    settle();
    EXPECT_TRUE(shellHuds().empty());
    auto types = markerTypes(*page);
    EXPECT_EQ(std::count(types.begin(), types.end(), RouteAnnotation::kRailStop), 0)
        << "the transit answer was dropped";
}

TEST_F(RoutePageTest, AFixAfterThePageHasGoneReachesNothing) {
    // The page is pushed by hand without animation, so its view loads and asks for the fix at
    // once.
    auto page = std::make_shared<Page>();
    page->setEndCoordinate(kShop);
    stack->pushViewController(page, false);
    ASSERT_TRUE(page->isViewLoaded()) << "the fix was asked for";
    std::weak_ptr<Page> weak = page;
    stack->popViewController(false);
    // Dropping the last strong reference and ticking one second must free the page before its fix
    // can arrive.
    page.reset();
    app.advance(1);
    ASSERT_TRUE(weak.expired());
    settle();
    EXPECT_TRUE(shellHuds().empty()) << "no search started for a page that is gone";
}

TEST_F(RoutePageTest, LeavingShowsTheTabBarOnlyWhenTheOpenerSaysSo) {
    // Opening the page always hides the tab bar, and back() shows it again only when the opener
    // passed true. The reset at the end keeps the cases independent.
    for (bool show : {true, false}) {
        SCOPED_TRACE(show);
        auto page = open(show);
        EXPECT_TRUE(shell->isTabBarHidden());
        page->back();
        settle();
        EXPECT_EQ(shell->isTabBarHidden(), !show);
        EXPECT_EQ(stack->topViewController(), opener);
        shell->setTabBarHidden(false);
    }
}

TEST_F(RoutePageTest, TheToolBarSitsUnderTheMap) {
    auto page = open();
    // On a 375-wide, 667-high screen the map starts under the 64-point top bar and leaves 64
    // points at the bottom. The tool bar fills that space from 603 = 667 − 64. The title control
    // is 0.68 × 375 = 255 points wide.
    EXPECT_EQ(page->mapView()->frame(), (kit::Rect{0, 64, 375, 667 - 128}));
    EXPECT_EQ(page->toolView()->frame(), (kit::Rect{0, 603, 375, 64}));
    EXPECT_EQ(page->navButton()->frame(), (kit::Rect{305, 7, 50, 50}));
    EXPECT_EQ(page->endPointName()->frame(), (kit::Rect{20, 17, 305, 30}));
    EXPECT_EQ(page->endPointName()->text(), Page::kHintText);
    EXPECT_EQ(page->segmentedControl()->frame().size, (kit::Size{375 * 0.68, 26}));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(page->segmentedControl()->imageForSegmentAtIndex(i).isNull())
            << "kind " << i << " has its picture";
}

TEST_F(RoutePageTest, TheHandOffSheetOffersTheInstalledApps) {
    struct Case {
        bool baidu;
        bool gaode;
        std::vector<std::string> titles;
    };
    // Cancel and the system maps entry always come first. The other two entries appear only for
    // the installed schemes "baidumap" and "iosamap", in that order.
    const Case cases[] = {
        {false, false, {"取消", "苹果地图"}},
        {true, false, {"取消", "苹果地图", "百度地图"}},
        {false, true, {"取消", "苹果地图", "高德地图"}},
        {true, true, {"取消", "苹果地图", "百度地图", "高德地图"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.titles.size());
        auto& apps = kit::InstalledApps::shared();
        c.baidu ? apps.install("baidumap") : apps.uninstall("baidumap");
        c.gaode ? apps.install("iosamap") : apps.uninstall("iosamap");
        auto page = open();
        page->navigationButtonClick();
        EXPECT_EQ(sheetTitles(), c.titles);
        // Button 0 cancels, so no case may leave a trip or an opened URL behind.
        kit::ActionSheet::visibleActionSheets().back()->clickButtonAtIndex(0);
        app.advance(1);
        // Installing an app after the sheet was shown checks that the page's list of choices does
        // not grow.
        apps.install("baidumap");
        EXPECT_EQ(page->navigationTypes().size(), c.titles.size() - 1) << "fixed for the page's life";
        stack->popToRootViewController(false);
    }
    EXPECT_TRUE(kit::MapsApp::shared().trips().empty()) << "cancel hands nothing over";
    EXPECT_TRUE(kit::Application::shared().openedURLs().empty());
}

TEST_F(RoutePageTest, EachHandOffOpensItsAppWithTheShop) {
    // A known position gives the first URL its origin, and its destination is the shop as given.
    // The second URL and the maps-app trip carry the shop passed through transformBD09ToGCJ02.
    kit::LocationManager::shared().setPosition({39.9, 116.4});
    std::vector<kit::HandOff> handOffs;
    // onHandOff records each hand-off in order, so the report for each app can be checked by
    // index.
    kit::InstalledApps::shared().onHandOff = [&](const kit::HandOff& handOff) {
        handOffs.push_back(handOff);
    };
    auto page = open();
    auto choose = [&](const std::string& title) {
        page->navigationButtonClick();
        ASSERT_TRUE(kit::ActionSheet::visibleActionSheets().back()->clickButtonWithTitle(title));
        app.advance(1);
    };
    choose("百度地图");
    choose("高德地图");
    EXPECT_EQ(
        kit::Application::shared().openedURLs(),
        (std::vector<std::string>{
            "baidumap://map/direction?origin=39.9,116.4&destination=39.925,116.42&mode=driving&src=quimbrel",
            "iosamap://navi?sourceApplication=Quimbrel%E4%BE%BF%E6%8D%B7%E8%B4%AD&backScheme=quimbrel"
            "&lat=39.918740&lon=116.413607&dev=0&style=2"}));

    // The system maps app is handed a trip, not a URL: from the current location to the converted
    // shop, driving, with traffic shown.
    choose("苹果地图");
    ASSERT_EQ(kit::MapsApp::shared().trips().size(), 1u);
    const auto& trip = kit::MapsApp::shared().trips()[0];
    ASSERT_EQ(trip.items.size(), 2u);
    EXPECT_TRUE(trip.items[0].isCurrentLocation);
    EXPECT_FALSE(trip.items[1].isCurrentLocation);
    EXPECT_EQ(trip.items[1].coordinate, transformBD09ToGCJ02(kShop));
    EXPECT_EQ(trip.options.directionsMode, kit::DirectionsMode::Driving);
    EXPECT_TRUE(trip.options.showsTraffic);

    // No other app shows here: each hand-off says which app came up with what, readable, and the
    // maps app names the shop's place as the map service would.
    ASSERT_EQ(handOffs.size(), 3u);
    EXPECT_EQ(handOffs[0].app, Page::kBaiduMap);
    EXPECT_EQ(handOffs[0].subject, kit::Application::shared().openedURLs()[0]);
    EXPECT_EQ(handOffs[1].app, Page::kGaodeMap);
    EXPECT_NE(handOffs[1].subject.find("sourceApplication=Quimbrel便捷购&"), std::string::npos)
        << handOffs[1].subject;
    // The expected subject uses the reverse geocoder's address for the shop, plus the converted
    // coordinates rounded to five places.
    auto shopAddress = kit::GeoCodeSearch::lookUpReverse(kShop);
    ASSERT_TRUE(shopAddress);
    EXPECT_EQ(handOffs[2].app, kit::MapsApp::kAppName);
    EXPECT_EQ(handOffs[2].subject, "driving directions from the current location to " + shopAddress->address +
                                       " (39.91874, 116.41361), with traffic");
}

TEST_F(RoutePageTest, BaiduWithoutAFixAsksForTheLocationInstead) {
    kit::LocationManager::shared().setAuthorizationStatus(kit::AuthorizationStatus::Denied);
    auto page = open();
    // p_goBaiDuMap needs a position, so with location denied it shows the no-location HUD instead
    // of opening a URL.
    page->p_goBaiDuMap();
    EXPECT_EQ(shellHuds(), std::vector<std::string>{Page::kNoLocationText});
    // The HUD is still up 2.9 s in and gone at 3.9 s, which brackets its three-second life.
    app.advance(2.9);
    EXPECT_EQ(shellHuds().size(), 1u);
    app.advance(1);
    EXPECT_TRUE(shellHuds().empty()) << "gone after 3 s";
    EXPECT_TRUE(kit::Application::shared().openedURLs().empty());
    // p_goGaoDeMap opens its URL without a fix because that URL carries only the destination.
    page->p_goGaoDeMap();
    EXPECT_EQ(kit::Application::shared().openedURLs().size(), 1u) << "Gaode needs no position";
}

TEST(RouteHelpers, BD09ToGCJ02) {
    // A fixed sample point is checked to within 0.000005 degrees on each axis.
    auto gcj = transformBD09ToGCJ02({39.915, 116.404});
    EXPECT_NEAR(gcj.latitude, 39.90866, 0.000005);
    EXPECT_NEAR(gcj.longitude, 116.39763, 0.000005);
}

// A picture turned a quarter clockwise: an arrow pointing up points right, and what turns out of
// the frame is cut off.
TEST(RouteHelpers, RotatingKeepsThePixelSizeAndCutsWhatTurnsOut) {
    // A 20 × 10 point picture at scale 2 is 40 × 20 pixels, holding a triangle whose tip is at the
    // top middle.
    auto arrow = kit::Image::drawn({20, 10}, 2, [](kit::Canvas& canvas) {
        canvas.fill(kit::Path::polyline({{10, 0}, {14, 10}, {6, 10}}, kit::Path::End::Closed),
                    kit::Color::red());
    });
    // The result keeps the 40 × 20 pixel size but at scale 1, so rotation never resizes the frame.
    auto turned = imageRotatedByDegrees(arrow, 90);
    EXPECT_EQ(turned.pixelWidth(), 40);
    EXPECT_EQ(turned.pixelHeight(), 20);
    EXPECT_EQ(turned.scale(), 1);
    // The low byte of a pixel is read here as its alpha.
    auto alpha = [&](const kit::Image& image, int x, int y) { return image.pixel(x, y) & 0xff; };
    EXPECT_GT(alpha(turned, 25, 10), 0u) << "the tip turned to the right";
    EXPECT_EQ(alpha(turned, 20, 1), 0u) << "nothing left at the top";

    // A solid 40 × 20 block turned a quarter fits only as a 20-pixel-wide band down the middle.
    // Its top middle is opaque and its left side empty.
    auto block = imageRotatedByDegrees(kit::Image::filled({40, 20}, kit::Color::red()), 90);
    EXPECT_EQ(alpha(block, 20, 0), 255u);
    EXPECT_EQ(alpha(block, 3, 10), 0u) << "the sides are empty, the ends cut off";
    // A null image comes back null.
    EXPECT_TRUE(imageRotatedByDegrees(kit::Image(), 30).isNull());
}

TEST(RouteHelpers, TheMapServiceBundleHoldsTheMarkerPictures) {
    // A bare harness without the page fixture is enough to resolve bundle paths.
    qbtest::AppHarness app;
    // Every marker picture must resolve and load at scale 1, and an empty name must yield no path.
    for (const char* name :
         {"images/icon_nav_start.png", "images/icon_nav_end.png", "images/icon_nav_bus.png",
          "images/icon_nav_rail.png", "images/icon_direction.png", "images/icon_nav_waypoint.png"}) {
        auto path = Page::getMyBundlePath1(name);
        ASSERT_TRUE(path) << name;
        auto picture = kit::Image::fromFile(*path);
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(picture->scale(), 1) << name;
    }
    EXPECT_FALSE(Page::getMyBundlePath1(""));
}

}  // namespace

}  // namespace qb
