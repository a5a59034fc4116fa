/*
 * Tests the map picker and the place search pages in the shared address-page fixture. The picker
 * centres on a given point or the customer's fix, and lists the places the map service returns
 * around the centre. It relists after drags and zooms and hands a pick to its delegate before
 * leaving. The search page queries by keyword in its city, shows hits or a short toast, and hands
 * picks on the same way. Both pages tell the delegate and pop only when the delegate answers, so
 * PlaceListener's flag decides whether a pick goes through. The last test drives the block-based
 * search manager directly.
 */
#include "client/location/AddressBMapViewController.h"
#include "client/location/AddressSearchViewController.h"
#include "client/location/GeoSearchCell.h"
#include "client/toolbox/AddressSearchManager.h"
#include "kit/services/Gazetteer.h"
#include "kit/services/GeoCodeSearch.h"
#include "tests/client/location/AddressPageFixture.h"

namespace qb {

namespace {

// One listener serves both delegate protocols, recording each picked place's name. The answers
// flag gates both.
struct PlaceListener : AddressBMapViewControllerDelegate, AddressSearchViewControllerDelegate {
    bool answers = true;
    std::vector<std::string> picked;
    bool answersAddressDidSelected() const override { return answers; }
    void addressDidSelected(const std::shared_ptr<GeoSearchModel>& model) override {
        picked.push_back(model->name);
    }
    bool answersGeoSearchAddressDidSelect() const override { return answers; }
    void geoSearchAddressDidSelect(const std::shared_ptr<GeoSearchModel>& model) override {
        picked.push_back(model->name);
    }
};

// Start point for most picker tests; the first place listed there is expected by name.
const kit::Coordinate kPeoplesSquare{31.235929, 121.481165};

class MapPickerTest : public AddressPageFixture {
protected:
    // Opens at start, or with no point so the page uses the customer's fix, and wires the listener
    // before pushing.
    std::shared_ptr<AddressBMapViewController> openPicker(std::optional<kit::Coordinate> start) {
        auto page =
            start ? AddressBMapViewController::initWithCoordinate(*start) : AddressBMapViewController::init();
        page->setDelegate(places);
        return open(page);
    }

    // What the map service lists around a point, nearest first.
    static std::vector<std::string> namesAround(kit::Coordinate point) {
        std::vector<std::string> names;
        auto found = kit::GeoCodeSearch::lookUpReverse(point);
        // value() throws when the lookup finds nothing, so callers must pass a point the lookup
        // knows.
        for (auto& place : found.value().poiList) names.push_back(place.name);
        return names;
    }

    // Names from the page's search manager list, in its order.
    static std::vector<std::string> listed(const AddressBMapViewController& page) {
        std::vector<std::string> names;
        for (auto& place : page.searchManager().searchList()) names.push_back(place->name);
        return names;
    }

    // A finger drag across the map, by (dx, dy) points.
    void drag(kit::MapView& map, double dx, double dy) {
        // The drag starts at the map's centre in window coordinates and passes a midpoint, so the
        // map sees a move before the end.
        kit::Point start = map.kit::View::convertPoint({map.bounds().midX(), map.bounds().midY()}, nullptr);
        window->sendTouch(kit::TouchPhase::Began, start);
        window->sendTouch(kit::TouchPhase::Moved, {start.x + dx / 2, start.y + dy / 2});
        window->sendTouch(kit::TouchPhase::Ended, {start.x + dx, start.y + dy});
    }

    std::shared_ptr<PlaceListener> places = std::make_shared<PlaceListener>();
};

TEST_F(MapPickerTest, OpenedAtAPointItStaysThereAndListsThePlacesAroundIt) {
    auto page = openPicker(kPeoplesSquare);
    auto& map = *page->bMapView();
    // The map sits under a 64-point top bar and is 250 high, so the table starts at 64 + 250 =
    // 314.
    EXPECT_EQ(map.frame(), (kit::Rect{0, 64, 375, 250}));
    EXPECT_EQ(map.zoomLevel(), 18);
    EXPECT_EQ(page->locationIcon()->frame().size, (kit::Size{26, 36}));
    EXPECT_EQ(page->tableView()->frame().origin.y, 314);
    // A latitude within 1e-6 of the start shows the customer's fix did not recentre a page opened
    // at a point.
    EXPECT_NEAR(map.centerCoordinate().latitude, kPeoplesSquare.latitude, 1e-6) << "the fix did not move it";
    auto names = listed(*page);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0], "人民广场");
    EXPECT_FALSE(page->hud()->superview()) << "the spinner went with the fix";
}

TEST_F(MapPickerTest, OpenedWithoutAPointItCentresOnTheCustomer) {
    auto page = openPicker(std::nullopt);
    auto centre = page->bMapView()->centerCoordinate();
    EXPECT_NEAR(centre.latitude, kit::LocationManager::kDefaultPosition.latitude, 1e-6);
    // With no start point, the list equals the lookup's places around the centre.
    EXPECT_EQ(listed(*page), namesAround(centre));
}

TEST_F(MapPickerTest, WithoutAPositionTheSpinnerGoesAndTheListWaitsForAMove) {
    // With the position denied, the spinner is removed and nothing is listed until the map moves.
    kit::LocationManager::shared().setAuthorizationStatus(kit::AuthorizationStatus::Denied);
    auto page = openPicker(std::nullopt);
    EXPECT_FALSE(page->hud()->superview());
    EXPECT_TRUE(listed(*page).empty());
}

TEST_F(MapPickerTest, ADragListsThePlacesAtTheNewCentreAndAnEmptyAnswerKeepsThem) {
    auto page = openPicker(kPeoplesSquare);
    auto& map = *page->bMapView();
    auto lujiazui = map.convertCoordinate({31.241803, 121.514505});
    // The drag is the offset from that point's screen position to the map centre, so the point
    // ends under the pin.
    drag(map, map.bounds().midX() - lujiazui.x, map.bounds().midY() - lujiazui.y);
    settle();
    EXPECT_NEAR(page->mapCenterCoordinate().longitude, 121.514505, 1e-4);
    EXPECT_EQ(listed(*page).at(0), "陆家嘴中心超市");

    map.setCenterCoordinate({0.5, 0.5});  // nowhere the atlas knows: not found
    settle();
    // A not-found answer keeps the previous list.
    EXPECT_EQ(listed(*page).at(0), "陆家嘴中心超市");
    kit::MapService::shared().scriptSearchError(kit::MapSearchNetworkError);
    // Pinching by half drops the zoom from 18 to 17. The search error that follows also leaves the
    // list as it was.
    map.pinch(0.5);
    settle();
    EXPECT_EQ(map.zoomLevel(), 17);
    EXPECT_EQ(listed(*page).at(0), "陆家嘴中心超市");
}

// A drag of a few dozen metres, the pin still near the first place, lists the places around the
// pin's new point: the rows follow the finger, nearest first.
TEST_F(MapPickerTest, AShortDragListsThePlacesAroundThePinsNewPoint) {
    auto page = openPicker(kPeoplesSquare);
    auto& map = *page->bMapView();
    auto before = listed(*page);
    // Three drags in different directions; each must change the list from the one before.
    for (auto [dx, dy] : {std::pair{-300.0, 0.0}, {0.0, 200.0}, {150.0, -150.0}}) {
        SCOPED_TRACE(dx);
        drag(map, dx, dy);
        settle();
        auto centre = page->mapCenterCoordinate();
        // The page's recorded centre matches the map's own.
        EXPECT_NEAR(centre.latitude, map.centerCoordinate().latitude, 1e-9);
        auto after = listed(*page);
        EXPECT_NE(after, before) << "the list followed the map";
        EXPECT_EQ(after, namesAround(centre));
        ASSERT_EQ(page->tableView()->numberOfRows(0), int(after.size()));
        auto first = std::dynamic_pointer_cast<GeoSearchCell>(page->tableView()->cellForRow({0, 0}));
        ASSERT_TRUE(first);
        EXPECT_EQ(first->nameLabel()->text(), after.at(0)) << "the rows show the new places";
        EXPECT_LT(page->searchManager().searchList()[0]->pt.distanceTo(centre), 30)
            << "the nearest is by the pin";
        before = after;
    }
}

// The first row shows the pin icon and a red name at x 33. Other rows hide the icon and use black
// names at x 15 with light gray addresses.
TEST_F(MapPickerTest, OnlyTheFirstRowCarriesThePinAndTheRedName) {
    auto page = openPicker(kPeoplesSquare);
    auto& table = *page->tableView();
    ASSERT_GE(table.numberOfRows(0), 2);
    auto first = std::dynamic_pointer_cast<GeoSearchCell>(table.cellForRow({0, 0}));
    auto second = std::dynamic_pointer_cast<GeoSearchCell>(table.cellForRow({0, 1}));
    ASSERT_TRUE(first && second);
    // Layout is forced so label frames are final before they are read.
    first->layoutIfNeeded();
    second->layoutIfNeeded();
    EXPECT_FALSE(first->locationIcon()->isHidden());
    EXPECT_EQ(first->nameLabel()->textColor(), kit::Color::rgb255(251, 44, 10));
    EXPECT_EQ(first->nameLabel()->frame().origin.x, 33);
    EXPECT_TRUE(second->locationIcon()->isHidden());
    EXPECT_EQ(second->nameLabel()->textColor(), kit::Color::black());
    EXPECT_EQ(second->nameLabel()->frame().origin.x, 15);
    EXPECT_EQ(second->addressLabel()->textColor(), kit::Color::lightGray());
}

// A delegate that does not answer gets nothing, and the page stays. Once it answers, the first
// row's pick is recorded and the page pops, leaving only the root.
TEST_F(MapPickerTest, APickGoesToADelegateThatAnswersAndLeaves) {
    places->answers = false;
    auto page = openPicker(kPeoplesSquare);
    page->didSelectRow(*page->tableView(), {0, 0});
    app.advance(1);
    EXPECT_TRUE(places->picked.empty());
    EXPECT_EQ(stack->topViewController(), page);
    places->answers = true;
    page->didSelectRow(*page->tableView(), {0, 0});
    app.advance(1);
    EXPECT_EQ(places->picked, std::vector<std::string>{"人民广场"});
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

class PlaceSearchTest : public AddressPageFixture {
protected:
    std::shared_ptr<AddressSearchViewController> openSearch() {
        auto page = std::make_shared<AddressSearchViewController>();
        page->setCity("北京");
        page->setDelegate(places);
        return open(page);
    }
    // Sets the text, then triggers the search as the keyboard's search button would.
    void search(AddressSearchViewController& page, const std::string& keyword) {
        page.searchBar()->setText(keyword);
        page.searchBarSearchButtonClicked(*page.searchBar());
    }
    // The panels with a text (a fading spinner has none).
    std::vector<std::string> toasts() const {
        auto texts = hudTexts();
        // Drops empty texts so a fading spinner is not counted as a toast.
        std::erase(texts, "");
        return texts;
    }
    std::shared_ptr<PlaceListener> places = std::make_shared<PlaceListener>();
};

// The title is the city set before opening. The bar sits under the 64-point top bar and is 44
// high, so the table starts at 108.
TEST_F(PlaceSearchTest, HitsAreListedAndNoHitsEmptyTheListWithAToast) {
    auto page = openSearch();
    EXPECT_EQ(page->title(), "北京");
    EXPECT_EQ(page->searchBar()->placeholder(), "写字楼、小区、学校、街道");
    EXPECT_EQ(page->searchBar()->frame(), (kit::Rect{0, 64, 375, 44}));
    EXPECT_EQ(page->tableView()->frame().origin.y, 108);
    search(*page, "天安门");
    EXPECT_FALSE(kit::Hud::allHUDsForView(*window).empty()) << "searching";
    settle();
    ASSERT_EQ(page->tableView()->numberOfRows(0), 1);
    auto cell = page->tableView()->cellForRow({0, 0});
    EXPECT_EQ(cell->textLabel()->text(), "天安门广场");
    EXPECT_EQ(cell->detailTextLabel()->text(), "北京市东城区东长安街1号");

    search(*page, "不存在的地方");
    // 0.3 s falls inside the toast's half second, so the toast is still up.
    app.advance(0.3);
    EXPECT_EQ(toasts(), std::vector<std::string>{"没有找到"});
    EXPECT_EQ(page->tableView()->numberOfRows(0), 0);
    settle();
    EXPECT_TRUE(toasts().empty()) << "the toast lasts half a second";
}

// After a good search, a refusal keeps the old row and shows no toast. An error answer empties the
// table and shows the not-found toast.
TEST_F(PlaceSearchTest, AnErrorAnswerEmptiesTheListARefusalOnlyHidesTheSpinner) {
    auto page = openSearch();
    search(*page, "天安门");
    settle();
    kit::MapService::shared().scriptRefusal();
    search(*page, "大悦城");
    settle();
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(page->tableView()->numberOfRows(0), 1);

    kit::MapService::shared().scriptSearchError(kit::MapSearchNetworkError);
    search(*page, "大悦城");
    app.advance(0.3);
    EXPECT_EQ(toasts(), std::vector<std::string>{"没有找到"});
    EXPECT_EQ(page->tableView()->numberOfRows(0), 0);
}

// The first row is picked twice: ignored while the delegate does not answer, then reported with a
// pop.
TEST_F(PlaceSearchTest, APickGoesBackOnlyForADelegateThatAnswers) {
    auto page = openSearch();
    search(*page, "西单");
    settle();
    places->answers = false;
    page->didSelectRow(*page->tableView(), {0, 0});
    app.advance(1);
    EXPECT_EQ(stack->topViewController(), page);
    places->answers = true;
    page->didSelectRow(*page->tableView(), {0, 0});
    app.advance(1);
    EXPECT_EQ(places->picked, std::vector<std::string>{"西单大悦城"});
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

// The manager reports the first hit's name on success and a message on failure; a refusal and a
// not-found answer give different messages.
TEST_F(PlaceSearchTest, TheBlockSearchReportsPlacesRefusalsAndErrors) {
    AddressSearchManager manager;
    std::vector<std::string> events;
    auto run = [&](const std::string& keyword) {
        manager.searchAddressWithCity(
            "上海", keyword,
            [&](const GeoSearchManager& found) { events.push_back(found.searchList().at(0)->name); },
            [&](const std::string& message) { events.push_back(message); });
        settle();
    };
    run("陆家嘴");
    // Here the refusal affects only the second run: the third run gets the not-found message
    // instead.
    kit::MapService::shared().scriptRefusal();
    run("陆家嘴");
    run("没有的地方");
    EXPECT_EQ(events, (std::vector<std::string>{"陆家嘴中心超市", "位置检索错误", "该位置没有找到"}));
}

}  // namespace

}  // namespace qb
