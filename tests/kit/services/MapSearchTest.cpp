/*
 * Tests the map search services against the built-in gazetteer. The shared MapService must be
 * started with a non-empty key before searches are accepted. Reverse and forward geocoding
 * round-trip every atlas place, and reverse results list ten nearby places. Asynchronous answers
 * reach their own callbacks even when scripted to arrive in reverse order, and destroyed searches
 * hear nothing. Keyword place search with paging, offline city codes, driving routes and route
 * error codes are covered too. The static lookUp*, plan and searchCity calls answer at once; the
 * search objects answer only after advance.
 */
#include <memory>
#include <set>
#include <vector>

#include "kit/services/Gazetteer.h"
#include "kit/services/GeoCodeSearch.h"
#include "kit/services/LocationManager.h"
#include "kit/services/OfflineMap.h"
#include "kit/services/PoiSearch.h"
#include "kit/services/RouteSearch.h"
#include "tests/kit/services/ServicesFixture.h"

using namespace kit;

namespace {

class MapSearchTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // An ASSERT in SetUp aborts the test if the service won't start with the test key.
        ASSERT_TRUE(MapService::shared().start("test-map-key"));
    }
};

}  // namespace

// reset undoes the fixture's start; an empty key is refused, a search is refused until a real
// start, and the same search object works afterwards.
TEST_F(MapSearchTest, StartRefusesAnEmptyKeyAndSearchesRefuseUntilStarted) {
    MapService::shared().reset();
    EXPECT_FALSE(MapService::shared().start(""));
    GeoCodeSearch search;
    EXPECT_FALSE(search.reverseGeoCode({39.9, 116.4}));
    EXPECT_TRUE(MapService::shared().start("key"));
    EXPECT_TRUE(search.reverseGeoCode({39.9, 116.4}));
}

// For every place, reverse geocoding gives its city, province and code, and forwarding the
// resulting address with the city's short name must give back the exact coordinate.
TEST_F(MapSearchTest, ReverseAndForwardGeocodingRoundTripThroughEveryPlace) {
    for (auto& city : Gazetteer::shared().cities()) {
        for (auto& place : city.places) {
            auto reverse = GeoCodeSearch::lookUpReverse(place.coordinate);
            ASSERT_TRUE(reverse) << place.name;
            EXPECT_EQ(reverse->addressDetail.city, city.name);
            EXPECT_EQ(reverse->addressDetail.province, city.province);
            EXPECT_EQ(reverse->cityCode, city.code);
            auto forward = GeoCodeSearch::lookUpForward(city.shortName, reverse->address);
            ASSERT_TRUE(forward) << reverse->address;
            EXPECT_EQ(forward->location, place.coordinate) << reverse->address;
        }
    }
}

// Around any point of a city the geocoder lists the places of the few blocks around it, nearest
// first, each name once; the same point lists the same places, a point a block away others.
TEST_F(MapSearchTest, ReverseGeocodingListsThePlacesAroundThePoint) {
    struct Case {
        const char* where;
        Coordinate point;
        const char* first;  // an atlas place right at the point comes first; "" for a block place
    };
    const Case cases[] = {
        {"Beijing's default position", LocationManager::kDefaultPosition, ""},
        {"People's Square", {31.235929, 121.481165}, "人民广场"},
        {"west of Hangzhou", {30.27, 120.10}, ""},
        {"Shenzhen, between the atlas places", {22.5401, 113.9401}, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.where);
        auto result = GeoCodeSearch::lookUpReverse(c.point);
        ASSERT_TRUE(result);
        auto& places = result->poiList;
        // Ten places each time, all within 100 m, in the result's city, with addresses starting
        // with its province, in non-decreasing distance and no name twice.
        ASSERT_EQ(places.size(), 10u);
        if (*c.first) {
            EXPECT_EQ(places[0].name, c.first);
        }
        std::set<std::string> names;
        for (std::size_t i = 0; i < places.size(); ++i) {
            names.insert(places[i].name);
            EXPECT_LT(places[i].location.distanceTo(c.point), 100) << places[i].name;
            EXPECT_EQ(places[i].city, result->addressDetail.city);
            EXPECT_TRUE(places[i].address.starts_with(result->addressDetail.province)) << places[i].address;
            if (i > 0) {
                EXPECT_LE(places[i - 1].location.distanceTo(c.point), places[i].location.distanceTo(c.point));
            }
        }
        EXPECT_EQ(names.size(), places.size()) << "no name twice";
        auto again = GeoCodeSearch::lookUpReverse(c.point);
        // The same point gives the same list (checked at index 3); 0.0006 degrees north, about 67
        // m, must give a different nearest place.
        EXPECT_EQ(again->poiList[3].name, places[3].name) << "stable";
        auto aBlockAway = GeoCodeSearch::lookUpReverse({c.point.latitude + 0.0006, c.point.longitude});
        EXPECT_NE(aBlockAway->poiList[0].name, places[0].name);
    }
}

// The city with or without the trailing 市 resolves to the same point, within 5 km of the city
// centre; an unknown city, a blank street and (0, 0) all fail.
TEST_F(MapSearchTest, ForwardGeocodingOfUnknownStreetsIsStableAndNearTheCity) {
    auto first = GeoCodeSearch::lookUpForward("杭州", "文三路99号");
    auto again = GeoCodeSearch::lookUpForward("杭州市", "文三路99号");
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->location, again->location);
    EXPECT_LT(first->location.distanceTo(Gazetteer::shared().cityNamed("杭州")->centre), 5000);
    EXPECT_FALSE(GeoCodeSearch::lookUpForward("火星", "文三路99号"));
    EXPECT_FALSE(GeoCodeSearch::lookUpForward("杭州", "  "));
    EXPECT_FALSE(GeoCodeSearch::lookUpReverse({0, 0}));
}

// With answers reversed, three geocodes queued in order come back last first, and only after
// advance, not during runPending. Each callback captures its own index i, so each result lands in
// answers[i]; the vector of unique_ptrs keeps every search alive until it is answered.
TEST_F(MapSearchTest, GeocodingsAnsweredOutOfOrderReachTheirOwnCallbacks) {
    MapService::shared().setAnswersReversed(true);
    std::vector<std::string> addresses{"天安门广场", "三里屯太古里", "西单大悦城"};
    std::vector<std::unique_ptr<GeoCodeSearch>> searches;
    std::vector<std::string> answerOrder;
    std::vector<Coordinate> answers(addresses.size());
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        auto search = std::make_unique<GeoCodeSearch>();
        search->onGeoCodeResult = [&, i](const GeoCodeResult& result, int error) {
            EXPECT_EQ(error, MapSearchNoError);
            answers[i] = result.location;
            answerOrder.push_back(addresses[i]);
        };
        ASSERT_TRUE(search->geoCode("北京", addresses[i]));
        searches.push_back(std::move(search));
    }
    RunLoop::main().runPending();
    EXPECT_TRUE(answerOrder.empty());
    advance(1);
    EXPECT_EQ(answerOrder, (std::vector<std::string>{"西单大悦城", "三里屯太古里", "天安门广场"}));
    for (std::size_t i = 0; i < addresses.size(); ++i)
        EXPECT_EQ(answers[i], GeoCodeSearch::lookUpForward("北京", addresses[i])->location);
}

// scriptRefusal makes the next call return false; scriptSearchError lets the call succeed but
// delivers the error code to the callback.
TEST_F(MapSearchTest, ScriptedErrorsAndRefusalsReachTheCaller) {
    GeoCodeSearch search;
    int error = -1;
    search.onReverseGeoCodeResult = [&](const ReverseGeoCodeResult&, int code) { error = code; };
    MapService::shared().scriptRefusal();
    EXPECT_FALSE(search.reverseGeoCode({39.9, 116.4}));
    MapService::shared().scriptSearchError(MapSearchNetworkTimeout);
    EXPECT_TRUE(search.reverseGeoCode({39.9, 116.4}));
    advance(1);
    EXPECT_EQ(error, MapSearchNetworkTimeout);
}

// The search is destroyed before time advances, so its callback must never run.
TEST_F(MapSearchTest, DestroyedSearchHearsNothing) {
    int answers = 0;
    {
        GeoCodeSearch search;
        search.onReverseGeoCodeResult = [&](const ReverseGeoCodeResult&, int) { ++answers; };
        ASSERT_TRUE(search.reverseGeoCode({39.9, 116.4}));
    }
    advance(1);
    EXPECT_EQ(answers, 0);
}

// 区 matches five Beijing places; pages of two give pageNum 3, and page indices start at 0, so page
// 2 holds the one left and page 3 is empty. Then an asynchronous search finds one supermarket,
// with the full city name 上海市, and an unknown keyword reports ResultNotFound.
TEST_F(MapSearchTest, PlaceSearchMatchesKeywordsAndPages) {
    auto all = PoiSearch::lookUp("北京", "区", 0, 2);
    EXPECT_EQ(all.totalPoiNum, 5);
    EXPECT_EQ(all.pageNum, 3);
    EXPECT_EQ(all.pois.size(), 2u);
    EXPECT_EQ(PoiSearch::lookUp("北京", "区", 2, 2).pois.size(), 1u);
    EXPECT_TRUE(PoiSearch::lookUp("北京", "区", 3, 2).pois.empty());

    PoiSearch search;
    PoiResult result;
    int error = -1;
    search.onResult = [&](const PoiResult& answer, int code) { result = answer, error = code; };
    ASSERT_TRUE(search.searchInCity("上海", "超市", 0, 10));
    advance(1);
    EXPECT_EQ(error, MapSearchNoError);
    ASSERT_EQ(result.pois.size(), 1u);
    EXPECT_EQ(result.pois[0].name, "陆家嘴中心超市");
    EXPECT_EQ(result.pois[0].city, "上海市");

    ASSERT_TRUE(search.searchInCity("上海", "不存在的店", 0, 10));
    advance(1);
    EXPECT_EQ(error, MapSearchResultNotFound);
}

TEST_F(MapSearchTest, OfflineCitiesAgreeWithTheServerCodes) {
    struct Case {
        const char* name;
        int code;
    };
    for (auto [name, code] :
         {Case{"北京", 1101}, Case{"上海市", 3101}, Case{"广州", 4401}, Case{"深圳", 4403},
          Case{"杭州", 3301}, Case{"成都", 5101}, Case{"武汉", 4201}, Case{"南京", 3201}, Case{"天津", 1201},
          Case{"重庆", 5001}, Case{"西安", 6101}}) {
        // Each city, by short or full name, matches exactly one record with its code; an unknown
        // name matches none.
        auto records = OfflineMap().searchCity(name);
        ASSERT_EQ(records.size(), 1u) << name;
        EXPECT_EQ(records[0].cityID, code) << name;
    }
    EXPECT_TRUE(OfflineMap().searchCity("亚特兰蒂斯").empty());
}

// The answer arrives only after advance, since error is still -1 right after the call. Both
// latitude and longitude grow from start to end, so the route has two steps, east (direction 3)
// then north (direction 0), and it ends at the destination's latitude within 1e-6.
TEST_F(MapSearchTest, DrivingRouteHasStepsPointsAndWayPoints) {
    RouteSearch search;
    RouteResult result;
    int error = -1;
    search.onResult = [&](RouteKind kind, const RouteResult& answer, int code) {
        EXPECT_EQ(kind, RouteKind::Driving);
        result = answer, error = code;
    };
    Coordinate from{39.909604, 116.403972}, to{39.940120, 116.461211};
    ASSERT_TRUE(search.drivingSearch(from, to));
    EXPECT_EQ(error, -1);
    advance(1);
    ASSERT_EQ(error, MapSearchNoError);
    ASSERT_EQ(result.routes.size(), 1u);
    auto& route = result.routes[0];
    EXPECT_EQ(route.starting, from);
    EXPECT_EQ(route.terminal, to);
    ASSERT_EQ(route.steps.size(), 2u);
    EXPECT_EQ(route.steps[0].entrance, from);
    EXPECT_EQ(route.steps[0].direction, 3) << "east first";
    EXPECT_EQ(route.steps[1].direction, 0) << "then north";
    for (auto& step : route.steps) {
        EXPECT_FALSE(step.instruction.empty());
        EXPECT_GE(step.points.size(), 2u);
    }
    EXPECT_EQ(route.wayPoints.size(), 1u);
    EXPECT_NEAR(route.steps.back().points.back().coordinate().latitude, to.latitude, 1e-6);
}

TEST_F(MapSearchTest, RouteErrorCodes) {
    Coordinate beijing{39.909604, 116.403972}, beijingNear{39.9097, 116.404}, shanghai{31.235929, 121.481165};
    struct Case {
        RouteKind kind;
        Coordinate from, to;
        const char* city;
        int error;
    };
    // Walking between points about 11 m apart is too near; a start at (0, 0) has no route; transit
    // from Beijing to Shanghai crosses cities; transit in an unknown city finds none; transit
    // within Beijing succeeds. Routes must be empty exactly when an error is returned.
    for (auto& c : {Case{RouteKind::Walking, beijing, beijingNear, "", MapSearchStartEndTooNear},
                    Case{RouteKind::Driving, {0, 0}, beijing, "", MapSearchResultNotFound},
                    Case{RouteKind::Transit, beijing, shanghai, "北京", MapSearchNoTransitAcrossCities},
                    Case{RouteKind::Transit, beijing, {39.94, 116.46}, "火星", MapSearchNoTransitInCity},
                    Case{RouteKind::Transit, beijing, {39.94, 116.46}, "北京", MapSearchNoError}}) {
        RouteResult result;
        EXPECT_EQ(RouteSearch::plan(c.kind, c.from, c.to, c.city, result), c.error) << c.city;
        EXPECT_EQ(result.routes.empty(), c.error != MapSearchNoError);
    }
}
