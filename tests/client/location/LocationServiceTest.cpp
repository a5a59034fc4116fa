/*
 * Tests the location service and the geo-info finder against scripted location and map services. A
 * fixture resets both shared services before and after each test, starts the map service, and
 * shows a key window that panels attach to. settle() advances five seconds of app time so scripted
 * fixes and searches can arrive. The service tests check how authorisation chooses between an
 * immediate failure and a start, how each pending request hears fixes and failures, and how
 * geocoding reports. The finder tests check its delegate chain and the error code of each step.
 */
#include <memory>

#include "client/core/QBLocationServie.h"
#include "client/location/QBLocationGeoInfo.h"
#include "kit/services/GeoCodeSearch.h"
#include "kit/services/LocationManager.h"
#include "kit/services/MapService.h"
#include "kit/ui/Hud.h"
#include "kit/ui/Window.h"
#include "tests/client/ClientTest.h"

namespace qb {

using kit::AuthorizationStatus;

namespace {

// Stand-ins as on a fresh phone with the map service started, and a main window for the panels.
class LocationTest : public ClientTest {
protected:
    // Both services are process-wide singletons, so resetting them here and in the destructor
    // keeps scripted statuses, failures and refusals from leaking between tests.
    LocationTest() {
        kit::LocationManager::shared().reset();
        kit::MapService::shared().reset();
        EXPECT_TRUE(kit::MapService::shared().start("test-key"));
        window->makeKeyAndVisible();
        WeakDictionary::addObject(window, "window");
    }
    ~LocationTest() override {
        kit::LocationManager::shared().reset();
        kit::MapService::shared().reset();
    }

    // Tests that expect an answer at once check it before calling this.
    void settle() { app.advance(5); }

    std::shared_ptr<kit::Window> window = std::make_shared<kit::Window>();
};

// Records outcomes as "<who> fix" or "<who> failed <code>" in arrival order. For example, code 0
// for caller "a" becomes "a failed 0".
struct FixLog {
    std::vector<std::string> events;
    QBLocationServie::SuccessBlock success(const std::string& who) {
        return [this, who](const kit::Location&) { events.push_back(who + " fix"); };
    }
    QBLocationServie::FailureBlock failure(const std::string& who) {
        return [this, who](const kit::ServiceError& error) {
            events.push_back(who + " failed " + std::to_string(error.code));
        };
    }
};

using QBLocationServieTest = LocationTest;

TEST_F(QBLocationServieTest, RefusedAuthorisationFailsAtOnceWithoutStarting) {
    // Denied and Restricted both fail synchronously with code 1 in the location manager's domain
    // and put a panel on the window. No locating starts, so settling afterwards brings no fix.
    for (auto status : {AuthorizationStatus::Denied, AuthorizationStatus::Restricted}) {
        kit::LocationManager::shared().setAuthorizationStatus(status);
        QBLocationServie service;
        std::optional<kit::ServiceError> error;
        bool located = false;
        service.locationCoordinateSuccess([&](const kit::Location&) { located = true; },
                                          [&](const kit::ServiceError& e) { error = e; });
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code, 1);
        EXPECT_EQ(error->domain, kit::LocationManager::kErrorDomain);
        EXPECT_EQ(error->description, "定位失败,请检查GPS");
        EXPECT_FALSE(service.isLocating());
        EXPECT_FALSE(kit::Hud::allHUDsForView(*window).empty());  // the message panel
        settle();
        EXPECT_FALSE(located);
    }
}

// After reset the status is not determined; the service starts locating anyway, delivers one fix
// and stops.
TEST_F(QBLocationServieTest, NotDeterminedAuthorisationStartsTheService) {
    QBLocationServie service;
    FixLog log;
    service.locationCoordinateSuccess(log.success("a"), log.failure("a"));
    EXPECT_TRUE(service.isLocating());
    settle();
    EXPECT_EQ(log.events, std::vector<std::string>{"a fix"});
    EXPECT_FALSE(service.isLocating());
}

// Two requests made before the fix share one run. Each success block runs once, in request order,
// and locating stops afterwards.
TEST_F(QBLocationServieTest, EverySimultaneousRequestGetsTheFix) {
    kit::LocationManager::shared().setAuthorizationStatus(AuthorizationStatus::Authorized);
    QBLocationServie service;
    FixLog log;
    service.locationCoordinateSuccess(log.success("first"), log.failure("first"));
    service.locationCoordinateSuccess(log.success("second"), log.failure("second"));
    settle();
    EXPECT_EQ(log.events, (std::vector<std::string>{"first fix", "second fix"}));
    EXPECT_FALSE(service.isLocating());
}

// The scripted failure reaches every pending caller, yet both stay pending, so the following fix
// reaches both again: four events in order.
TEST_F(QBLocationServieTest, FailureThenFixReachesEachPendingRequest) {
    kit::LocationManager::shared().setAuthorizationStatus(AuthorizationStatus::Authorized);
    kit::LocationManager::shared().scriptFailure({kit::LocationManager::kErrorDomain, 0, "no signal"});
    QBLocationServie service;
    FixLog log;
    service.locationCoordinateSuccess(log.success("a"), log.failure("a"));
    service.locationCoordinateSuccess(log.success("b"), log.failure("b"));
    settle();
    EXPECT_EQ(log.events, (std::vector<std::string>{"a failed 0", "b failed 0", "a fix", "b fix"}));
}

TEST_F(QBLocationServieTest, ReverseGeoCodingTellsSuccessOrFailure) {
    QBLocationServie service;
    kit::Location beijing{kit::LocationManager::kDefaultPosition};
    std::vector<std::string> heard;
    auto ask = [&] {
        service.locationCityAndProvinceWithCoordinate(
            beijing,
            [&](const std::string& city, const std::string& province) { heard.push_back(city + province); },
            [&] { heard.push_back("failed"); });
    };
    ask();
    settle();
    // City and province are joined with nothing between them, so the default position gives the
    // same name twice.
    EXPECT_EQ(heard, std::vector<std::string>{"北京市北京市"});

    heard.clear();
    kit::MapService::shared().scriptSearchError(kit::MapSearchNetworkError);
    ask();
    settle();
    EXPECT_EQ(heard, std::vector<std::string>{"failed"});

    heard.clear();
    // A search error fails after settling, while a refusal fails before settle is called.
    kit::MapService::shared().scriptRefusal();
    ask();
    EXPECT_EQ(heard, std::vector<std::string>{"failed"});  // at once
}

TEST_F(QBLocationServieTest, ForwardGeoCodingsReachTheirOwnBlocksInAnyOrder) {
    // Reversed answers reply to the last request first. Each block captured its own address, so
    // every coordinate lands under the right key.
    kit::MapService::shared().setAnswersReversed(true);
    QBLocationServie service;
    const std::string addresses[] = {"东长安街1号", "海淀区中关村大街27号", "朝阳区建国路88号"};
    std::map<std::string, kit::Coordinate> answers;
    std::vector<std::string> order;
    for (auto& address : addresses)
        service.locationCoordinateWithCity(
            "北京市", address,
            [&, address](const std::string&, kit::Coordinate coordinate) {
                answers[address] = coordinate;
                order.push_back(address);
            },
            [] { ADD_FAILURE() << "no failure expected"; });
    settle();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(order.front(), addresses[2]);  // answers came back last-asked first
    for (auto& address : addresses)
        EXPECT_EQ(answers[address], kit::GeoCodeSearch::lookUpForward("北京市", address)->location)
            << address;
}

TEST_F(QBLocationServieTest, ForwardGeoCodingFailsOnceWhenItCannotPlaceTheAddress) {
    QBLocationServie service;
    int failures = 0;
    // A blank address fails after settling. Under a refusal, the failure comes before settle is
    // called. Success never runs in either case.
    service.locationCoordinateWithCity(
        "北京市", "   ", [](const std::string&, kit::Coordinate) { ADD_FAILURE(); }, [&] { ++failures; });
    settle();
    EXPECT_EQ(failures, 1);

    kit::MapService::shared().scriptRefusal();
    service.locationCoordinateWithCity(
        "北京市", "东长安街1号", [](const std::string&, kit::Coordinate) { ADD_FAILURE(); },
        [&] { ++failures; });
    EXPECT_EQ(failures, 2);
}

// Records what a position finder tells its page.
struct GeoInfoReceiver : QBLocationGeoInfoDelegate {
    std::vector<std::string> heard;
    std::optional<kit::ServiceError> error;

    // Chain started from a coordinate: reports the city and street joined by "|".
    void reverseGeoCodeLocationInfo(QBLocationGeoInfo&, kit::Coordinate, const std::string& city,
                                    const std::string& street) override {
        heard.push_back(city + "|" + street);
    }
    // Chain started from a fix: reports the finder's own city and city code.
    void didUpdateLocationInfo(QBLocationGeoInfo& info) override {
        heard.push_back(info.city() + "|" + info.cityCode());
    }
    void didFailToLocationGeoInfoWithError(QBLocationGeoInfo&, const kit::ServiceError& e) override {
        heard.push_back("failed");
        error = e;
    }
};

// A finder whose fix landed in a city the offline map does not know.
class UnknownCityGeoInfo : public QBLocationGeoInfo {
public:
    // Sets the city name directly and runs only the city-id search step, skipping the fix and
    // reverse geocoding.
    void searchCityIdOf(const std::string& name) {
        city_ = name;
        startGeoSearchCityID();
    }
};

class QBLocationGeoInfoTest : public LocationTest {
protected:
    QBLocationGeoInfoTest() {
        kit::LocationManager::shared().setAuthorizationStatus(AuthorizationStatus::Authorized);
        info->setDelegate(receiver);
    }

    // Finder errors carry the finder's own domain string, whereas a fix error keeps the location
    // manager's domain.
    void expectError(int code, const std::string& description) {
        ASSERT_TRUE(receiver->error.has_value());
        EXPECT_EQ(receiver->error->domain, "kQBLocationErrorDomain");
        EXPECT_EQ(receiver->error->code, code);
        EXPECT_EQ(receiver->error->description, description);
    }
    // Any panel on the key window counts as the finder's spinner.
    bool hudShown() { return !kit::Hud::allHUDsForView(*window).empty(); }

    std::shared_ptr<GeoInfoReceiver> receiver = std::make_shared<GeoInfoReceiver>();
    std::shared_ptr<QBLocationGeoInfo> info = std::make_shared<QBLocationGeoInfo>();
};

// The chain from a fix shows a spinner while it runs, reports city and city code once, then
// removes the spinner. location() keeps the fix.
TEST_F(QBLocationGeoInfoTest, FixChainFindsCityAndCityCode) {
    info->startGetLocationInfo();
    EXPECT_TRUE(hudShown());
    settle();
    EXPECT_EQ(receiver->heard, std::vector<std::string>{"北京市|1101"});
    ASSERT_TRUE(info->location().has_value());
    EXPECT_EQ(info->location()->coordinate, kit::LocationManager::kDefaultPosition);
    EXPECT_FALSE(hudShown());
}

// A denied fix reaches the delegate unchanged, with code 1 in the location manager's domain, not
// rewrapped in the finder's domain.
TEST_F(QBLocationGeoInfoTest, FixChainPassesTheFixErrorOn) {
    kit::LocationManager::shared().setAuthorizationStatus(AuthorizationStatus::Denied);
    info->startGetLocationInfo();
    settle();
    ASSERT_TRUE(receiver->error.has_value());
    EXPECT_EQ(receiver->error->code, 1);
    EXPECT_EQ(receiver->error->domain, kit::LocationManager::kErrorDomain);
}

// Both reverse-geocoding failures use -746 but differ in description. A search error arrives after
// settling; a refusal arrives at once.
TEST_F(QBLocationGeoInfoTest, ReverseGeoCodingErrorsAre746) {
    kit::MapService::shared().scriptSearchError(kit::MapSearchNetworkError);
    info->startGetLocationInfo();
    settle();
    expectError(-746, "反地理编码搜索出错");
    EXPECT_FALSE(hudShown());

    receiver->error.reset();
    kit::MapService::shared().scriptRefusal();
    info->reverseGeoCodeWithLocation(kit::LocationManager::kDefaultPosition);
    expectError(-746, "搜索城市错误");
}

TEST_F(QBLocationGeoInfoTest, CityUnknownToTheOfflineMapIs745) {
    auto unknown = std::make_shared<UnknownCityGeoInfo>();
    unknown->setDelegate(receiver);
    // Only the city-id step runs, and its failure reaches the delegate without settling.
    unknown->searchCityIdOf("亚特兰蒂斯");
    expectError(-745, "搜索城市ID错误");
}

TEST_F(QBLocationGeoInfoTest, CoordinateChainGivesCityAndAddress) {
    info->reverseGeoCodeWithLocation(kit::LocationManager::kDefaultPosition);
    settle();
    auto expected = kit::GeoCodeSearch::lookUpReverse(kit::LocationManager::kDefaultPosition);
    EXPECT_EQ(receiver->heard, std::vector<std::string>{"北京市|" + expected->address});
}

// Releasing the finder while two chains are in flight silences its delegate, removes its spinner
// and leaves the shared service not locating.
TEST_F(QBLocationGeoInfoTest, AFinderThatIsGoneHearsNothing) {
    info->reverseGeoCodeWithLocation(kit::LocationManager::kDefaultPosition);
    info->startGetLocationInfo();
    info.reset();
    settle();
    EXPECT_TRUE(receiver->heard.empty());
    EXPECT_FALSE(hudShown());
    EXPECT_FALSE(QBLocationServie::sharedLocationService().isLocating());
}

}  // namespace

}  // namespace qb
