/*
 * Tests the home page's start chain through the HomePageChain fixture: locating, then reverse
 * geocoding or the logged-in last address, then the city lookup and the three shop lists. Checks
 * cover when a saved address far from the fix prompts a change, with the exact kPromptDistance
 * boundary found by a search on the kit's own distance measure. They also cover error and null
 * answers, the HUD after a login during locating, the chooser's answer, nearby-shop ordering and
 * heading, out-of-range scores and category ids, scanned codes, camera denial and badges. Each
 * test scripts server answers before the step that asks for them and settles before reading page
 * state. Request counts come from the scripted server's log, which some tests clear first.
 */
#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "client/catalog/SeriesBackView.h"
#include "client/catalog/ShopBroadcasts.h"
#include "client/catalog/ShopDetailController.h"
#include "client/catalog/ShopQueueView.h"
#include "client/data/NotificationNames.h"
#include "client/location/HomeSetAddressController.h"
#include "kit/services/CaptureSession.h"
#include "kit/ui/Alert.h"
#include "tests/client/ScoreStars.h"
#include "tests/client/catalog/HomePageFixture.h"
#include "tests/support/Screen.h"

namespace qb {
namespace {

using nlohmann::json;

TEST_F(HomePageChain, LoggedOutStartLocatesGeocodesAndLoadsTheListsTwice) {
    start();
    // Logged out, the saved-address request is never sent.
    EXPECT_EQ(requestsTo("address/get_last"), 0u);
    auto address = User::shareInstance().addressModel();
    ASSERT_TRUE(address);
    EXPECT_EQ(address->lat, "39.915119");
    EXPECT_EQ(address->lng, "116.403963");
    EXPECT_TRUE(address->username.empty());
    // The district from geocoding becomes the title, the stored delivery address and User's
    // distrct.
    std::string street = address->district;
    EXPECT_FALSE(street.empty());
    EXPECT_EQ(address->cityname, "北京市");
    EXPECT_EQ(title(), "当前地址:" + street + "▼");
    EXPECT_EQ(kit::UserDefaults::standard().stringForKey("PeiSongAddress"), street);
    EXPECT_EQ(refreshedCities, std::vector<std::string>{"133"});
    ASSERT_TRUE(home->cityModel());
    EXPECT_EQ(home->cityModel()->city_id, "133");
    EXPECT_EQ(User::shareInstance().distrct(), street);
    // Each list is asked twice, as its message says.
    for (auto path : {"category/get_list", "shop/love_shop", "shop/near_list"})
        EXPECT_EQ(requestsTo(path), 2u) << path << ": once after the fix, once after geocoding";
    EXPECT_TRUE(prompts().empty());
    EXPECT_TRUE(kit::Hud::allHUDsForView(*shell->view()).empty());
}

TEST_F(HomePageChain, ASavedAddressFarFromTheFixAsksToChangeIt) {
    struct Case {
        double metres;
        bool prompt;
    };
    // 499 m gives no prompt, 500.1 m and 5000 m give one.
    for (const auto& [metres, prompt] : std::vector<Case>{{499, false}, {500.1, true}, {5000, true}}) {
        // Each case logs in again and clears the request log and refreshed cities, so its counts
        // are its own.
        logIn();
        app.server().script("address/get_last",
                            demo::ScriptedAnswer::withEnvelope(0, addressNorthOfFix(metres)));
        app.server().server().clearRequests();
        refreshedCities.clear();
        // userGetLocation reruns the chain from the fix through the last address.
        home->userGetLocation();
        settle();
        ASSERT_EQ(prompts().size(), prompt ? 1u : 0u) << metres;
        if (prompt) {
            EXPECT_EQ(prompts()[0]->oldLabel()->text(), "王府井百货大楼");
            // The prompt is removed by hand so the next case starts with none.
            prompts()[0]->removeFromSuperview();
        }
        // Prompt or not, the saved address wins: title, city and near list follow it, and no city
        // refresh happens.
        EXPECT_EQ(title(), "当前地址:王府井百货大楼▼") << metres;
        EXPECT_EQ(home->cityModel()->city_id, "133");
        EXPECT_EQ(requestsTo("shop/near_list"), 1u) << "the lists follow the saved address only";
        EXPECT_TRUE(refreshedCities.empty());
        EXPECT_EQ(User::shareInstance().addressModel()->username, "王小明");
    }
}

// A point that the kit measures exactly `metres` from the origin. Coordinates near the origin are
// dense enough for one to exist: the search nudges a first guess by its last bits.
std::optional<kit::Coordinate> pointExactlyFromOrigin(double metres) {
    const kit::Coordinate origin{0, 0};
    // First guess: the arc, in degrees, that `metres` spans on a sphere of radius 6378137 m, taken
    // as a longitude along the equator.
    double guess = metres / 6378137.0 * 180 / M_PI;
    for (int step = 0; step < 100; ++step) {
        // Each outer step raises the latitude by 1e-10 degrees, giving a fresh row of nearby
        // points in case the exact distance falls between two doubles on the row before.
        kit::Coordinate point{step * 1e-10, guess};
        // Stepping 100 doubles down and then walking 200 doubles up makes the window straddle the
        // guess.
        for (int i = 0; i < 100; ++i) point.longitude = std::nextafter(point.longitude, 0.0);
        for (int i = 0; i < 200; ++i, point.longitude = std::nextafter(point.longitude, 1.0))
            if (point.distanceTo(origin) == metres) return point;
    }
    // No exact hit in 100 rows; the caller's ASSERT then fails.
    return std::nullopt;
}

TEST_F(HomePageChain, AFixExactlyFiveHundredMetresAwayIsNotFar) {
    // The fix sits at the origin, so a saved address at `edge` is exactly kPromptDistance from it.
    kit::LocationManager::shared().setPosition({0, 0});
    auto edge = pointExactlyFromOrigin(HomePageController::kPromptDistance);
    ASSERT_TRUE(edge);
    // The next double of longitude lies just beyond the limit, which the ASSERT confirms before it
    // is used.
    kit::Coordinate beyond{edge->latitude, std::nextafter(edge->longitude, 1.0)};
    ASSERT_GT(beyond.distanceTo({0, 0}), HomePageController::kPromptDistance);
    logIn();
    app.server().script("address/get_last", demo::ScriptedAnswer::withEnvelope(0, addressAt(*edge)));
    start();
    EXPECT_TRUE(prompts().empty()) << "exactly 500 m is not more than 500 m";
    EXPECT_EQ(title(), "当前地址:王府井百货大楼▼") << "the saved address was taken";

    app.server().script("address/get_last", demo::ScriptedAnswer::withEnvelope(0, addressAt(beyond)));
    home->userGetLocation();
    settle();
    EXPECT_EQ(prompts().size(), 1u) << "the next point out is";
}

TEST_F(HomePageChain, TwoFarFixesStackTwoPromptsEachButtonRemovingItsOwn) {
    logIn();
    app.server().script("address/get_last",
                        demo::ScriptedAnswer::withEnvelope(0, addressNorthOfFix(3000, "甲")));
    start();
    app.server().script("address/get_last",
                        demo::ScriptedAnswer::withEnvelope(0, addressNorthOfFix(3000, "乙")));
    // A LoggedIn broadcast reruns the chain, stacking a second prompt over the first.
    kit::NotificationCenter::defaultCenter().post(LoggedIn{});
    settle();
    auto stacked = prompts();
    ASSERT_EQ(stacked.size(), 2u);
    // stacked[0] is the older prompt, as its label from the first address shows.
    EXPECT_EQ(stacked[0]->oldLabel()->text(), "甲");
    int changes = 0;
    kit::NotificationCenter::defaultCenter().addObserver<AddressChanged>(
        observer, [&](const AddressChanged&) { ++changes; });
    // Continuing on the top prompt removes only that one and posts no address change.
    EXPECT_TRUE(qbtest::tap("继续下单", stacked[1].get())) << "the prompt on top";
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0], stacked[0]);
    EXPECT_EQ(changes, 0);
    // changeAddress on the older prompt removes it and posts exactly one AddressChanged.
    stacked[0]->changeAddress();
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(changes, 1);
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<HomeSetAddressController>(shell->topViewController()))
        << "the page opens the chooser on the broadcast";
}

TEST_F(HomePageChain, LastAddressNullGoesOnAnErrorStopsTheChain) {
    logIn();
    // An error answer stops the chain before the near list and leaves no address.
    app.server().script("address/get_last", demo::ScriptedAnswer::withError(10002, "出错了"));
    start();
    EXPECT_EQ(requestsTo("shop/near_list"), 0u);
    EXPECT_FALSE(User::shareInstance().addressModel());

    // A null answer counts as no saved address, so the located point is used.
    app.server().script("address/get_last", demo::ScriptedAnswer::withEnvelope(0, nullptr));
    home->userGetLocation();
    settle();
    ASSERT_TRUE(User::shareInstance().addressModel()) << "a located point, as when logged out";
    EXPECT_EQ(User::shareInstance().addressModel()->lat, "39.915119");
    EXPECT_GE(requestsTo("shop/near_list"), 1u);
}

TEST_F(HomePageChain, ALoginDuringTheFirstFixLeavesNoLoadingHud) {
    show();
    // show() without settling stops mid-locate; 0.05 s later the locating HUD is up, and the login
    // that follows must still leave no HUD once everything settles.
    app.advance(0.05);
    EXPECT_FALSE(kit::Hud::allHUDsForView(*shell->view()).empty()) << "locating";
    logIn();
    kit::NotificationCenter::defaultCenter().post(LoggedIn{});
    settle();
    EXPECT_TRUE(kit::Hud::allHUDsForView(*shell->view()).empty());
}

TEST_F(HomePageChain, TheChoosersAnswerReloadsTitleCityAndLists) {
    start();
    app.server().server().clearRequests();
    refreshedCities.clear();
    auto chosen = AddressModel::initWithDictionary(nlohmann::json{{"username", "李华"},
                                                                  {"cityname", "上海"},
                                                                  {"district", "人民广场"},
                                                                  {"lat", "31.235929"},
                                                                  {"lng", "121.481165"}});
    home->addressCellDidSelectModel(chosen);
    settle();
    EXPECT_EQ(title(), "当前地址:人民广场▼");
    // Choosing the address refreshes its city, 205, once.
    EXPECT_EQ(refreshedCities, std::vector<std::string>{"205"});
    EXPECT_EQ(User::shareInstance().addressModel(), chosen);
    auto near = app.server().requestsTo("shop/near_list");
    ASSERT_EQ(near.size(), 1u);
    // The near list sends the chosen coordinates to six significant digits: 31.235929 becomes
    // 31.2359 and 121.481165 becomes 121.481.
    EXPECT_EQ(near[0].field("lat"), "31.2359");
    EXPECT_EQ(near[0].field("lng"), "121.481");
    auto love = app.server().requestsTo("shop/love_shop");
    ASSERT_EQ(love.size(), 1u);
    // The love list keeps the device fix, 39.915119 sent as 39.9151.
    EXPECT_EQ(love[0].field("lat"), "39.9151") << "the guess-you-like list follows the fix";
}

json shopOfKind(const char* id, const char* kind) {
    return {{"shop_id", id}, {"shop_isvip", kind}, {"shop_name", id}};
}

std::vector<std::string> idsOf(const std::vector<std::shared_ptr<ShopModel>>& shops) {
    std::vector<std::string> ids;
    for (auto& shop : shops) ids.push_back(shop->shop_id);
    return ids;
}

TEST_F(HomePageChain, NearbyShopsPutPickUpPointsLastAndNameTheHeading) {
    start();
    struct Case {
        json answer;
        std::vector<std::string> shown;
        const char* heading;
    };
    // Kind "3" shops go after the others, each group in answer order: A, B, C, D with kinds 3, 2,
    // 3, 1 show as B, D, A, C. The first heading shows only when every shop is kind 3; a mix names
    // it the other way.
    const std::vector<Case> cases = {
        {json::array({shopOfKind("A", "3"), shopOfKind("C", "3")}), {"A", "C"}, "附近代售点"},
        {json::array(
             {shopOfKind("A", "3"), shopOfKind("B", "2"), shopOfKind("C", "3"), shopOfKind("D", "1")}),
         {"B", "D", "A", "C"},
         "附近店铺"},
        {json::array({shopOfKind("A", "3")}), {"A"}, "附近代售点"},
        {"not a list", {}, "附近代售点"},  // an empty answer leaves the heading
    };
    for (const auto& [answer, shown, heading] : cases) {
        app.server().script("shop/near_list", demo::ScriptedAnswer::withEnvelope(0, answer));
        home->requestData();
        settle();
        EXPECT_EQ(idsOf(home->nearArray()), shown) << answer.dump();
        EXPECT_EQ(home->nearHeading()->text(), heading) << answer.dump();
    }
}

// A score the stars cannot count (2^31 and beyond, as a text or a number) once ended the app as the
// strip was built.
TEST_F(HomePageChain, ShopScoresOutOfRangeDrawAsTheStarRuleGives) {
    start();
    json shops = json::array();
    // The scores are 3e9 as text and as a number, a huge double, -3e9 as text, and 5.2. High
    // values cap at five stars, the negative one gets no score, and 5.2 also draws five.
    for (const json& score : {json("3e9"), json(3000000000), json(1e300), json("-3e9"), json("5.2")}) {
        json shop = shopOfKind("A", "1");
        shop["score"] = score;
        shops.push_back(shop);
    }
    // Both lists get the same shops, so each must survive the scores.
    for (auto path : {"shop/near_list", "shop/love_shop"})
        app.server().script(path, demo::ScriptedAnswer::withEnvelope(0, shops));
    home->requestData();
    settle();
    EXPECT_EQ(shownScores(*home->shopQueueView()),
              (std::vector<Stars>{kFiveStars, kFiveStars, kFiveStars, kNoScore, kFiveStars}));
    EXPECT_EQ(home->shopArray().size(), 5u) << "the loved shops' list, which shows no score, took them too";
}

TEST_F(HomePageChain, ListsAskWithZeroCoordinatesBeforeAnyFix) {
    // Location denied, so no fix is ever taken and both lists send zero coordinates.
    kit::LocationManager::shared().setAuthorizationStatus(kit::AuthorizationStatus::Denied);
    start();
    home->requestData();
    settle();
    for (auto path : {"shop/near_list", "shop/love_shop"}) {
        auto sent = app.server().requestsTo(path);
        ASSERT_FALSE(sent.empty()) << path;
        EXPECT_EQ(sent.back().field("lat"), "0") << path;
        EXPECT_EQ(sent.back().field("lng"), "0") << path;
    }
}

TEST_F(HomePageChain, CategoryShortcutSendsSixDecimalsAndIgnoresASecondTapMeanwhile) {
    start();
    ASSERT_FALSE(home->catagoryArray().empty());
    app.server().server().clearRequests();
    home->toShopWith("1");
    // The second shortcut tap comes before the first request has settled and is ignored, so only
    // category 1 is asked for.
    home->toShopWith("2");
    settle();
    auto sent = app.server().requestsTo("shop/category_shop");
    ASSERT_EQ(sent.size(), 1u);
    // Category 1's child ids are sent joined by a comma.
    EXPECT_EQ(sent[0].field("son_cat_id"), "11,12");
    // Unlike the near list, this request keeps all six decimals of the fix.
    EXPECT_EQ(sent[0].field("lat"), "39.915119");
    auto shop = std::dynamic_pointer_cast<ShopDetailController>(shell->topViewController());
    ASSERT_TRUE(shop);
    // Shop 101 opens with category 1, and the series back view is left disabled.
    EXPECT_EQ(shop->shopId(), "101");
    EXPECT_EQ(shop->cateModel()->categoryId(), 1);
    EXPECT_FALSE(home->seriesBackView()->enable());
}

// A category id past int's range once wrapped round into its button's tag (2^32 + 1 into 1), so its
// tap asked for the shops of another category.
TEST_F(HomePageChain, ACategoryIdPastIntsRangeIsNotTakenForAnother) {
    const json categories =
        json::array({{{"cat_id", 1}, {"cat_name", "膨化"}, {"cat_ids", {"11"}}},
                     {{"cat_id", 4294967297LL}, {"cat_name", "远方"}, {"cat_ids", {"99"}}}});
    // Scripted for two answers because the start chain loads the category list twice.
    app.server().script("category/get_list", demo::ScriptedAnswer::withEnvelope(0, categories), 2);
    start();
    EXPECT_TRUE(qbtest::tap("远方"));
    settle();
    EXPECT_EQ(requestsTo("shop/category_shop"), 0u) << "no category has the id its tag can hold";
    EXPECT_TRUE(qbtest::tap("膨化"));
    settle();
    auto sent = app.server().requestsTo("shop/category_shop");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("son_cat_id"), "11");
}

TEST_F(HomePageChain, ScannedCodesOpenAShopOrAreRefused) {
    logIn();
    start();
    int favourites = 0;
    kit::NotificationCenter::defaultCenter().addObserver<ShopFavourited>(
        observer, [&](const ShopFavourited&) { ++favourites; });
    struct Case {
        const char* code;
        const char* opened;  // shop id, or "" for none
        bool refused;
    };
    // A code opens a shop when type_id is 1, as number or text, and shop_id is non-empty. Type 1
    // without a usable shop id does nothing. Another type, or text that is not JSON, is refused
    // with an alert titled by the code.
    const std::vector<Case> cases = {
        {R"({"type_id":1,"shop_id":"105"})", "105", false},
        {R"({"type_id":"1","shop_id":"102"})", "102", false},
        {R"({"type_id":"1","shop_id":""})", "", false},
        {R"({"type_id":1})", "", false},
        {R"({"type_id":2,"shop_id":"105"})", "", true},
        {"abc", "", true},
    };
    for (const auto& [code, opened, refused] : cases) {
        // Reset per case so each count is that case's own.
        favourites = 0;
        home->didScanWithResult(code);
        settle();
        auto shop = std::dynamic_pointer_cast<ShopDetailController>(shell->topViewController());
        EXPECT_EQ(shop ? shop->shopId() : "", opened) << code;
        // Opening a shop posts exactly one ShopFavourited; no other case posts any.
        EXPECT_EQ(favourites, *opened ? 1 : 0) << code;
        auto alerts = kit::Alert::visibleAlerts();
        EXPECT_EQ(alerts.size(), refused ? 1u : 0u) << code;
        if (refused && !alerts.empty()) {
            EXPECT_EQ(alerts[0]->title(), code);
            alerts[0]->dismiss(0, false);
        }
        // Back to the home page so the next case reads a fresh top controller.
        shell->popToRootViewController(false);
    }
}

// The refusal's alert is titled with the scanned text: a text taller than the screen scrolls and
// its button stays within reach.
TEST_F(HomePageChain, ARefusedLongCodeKeepsItsAlertButtonWithinReach) {
    start();
    std::string code;
    for (int i = 0; i < 1000; ++i) code += "不是店铺码";  // 5,000 characters
    home->didScanWithResult(code);
    settle();
    auto alerts = kit::Alert::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), code);
    // The alert's button must still be tappable by its text with a 5,000-character title.
    EXPECT_TRUE(qbtest::tap("确定"));
    settle();
    EXPECT_TRUE(kit::Alert::visibleAlerts().empty());
    EXPECT_EQ(shell->topViewController(), home);
}

TEST_F(HomePageChain, DeniedCameraOnlySaysSo) {
    start();
    // Camera access is denied after start, so the scan entry opens nothing and only shows a toast.
    kit::CaptureSession::setAuthorizationStatus(kit::AuthorizationStatus::Denied);
    home->toScanVC();
    EXPECT_EQ(shell->topViewController(), home);
    auto huds = kit::Hud::allHUDsForView(*shell->view());
    ASSERT_FALSE(huds.empty());
    // The toast is the last HUD, and its custom view is a Label carrying the permission text.
    auto toast = std::dynamic_pointer_cast<kit::Label>(huds.back()->customView());
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->text(), "相机权限受限");
    // Resets the capture session so the denied status does not carry into later tests.
    kit::CaptureSession::reset();
}

TEST_F(HomePageChain, BadgesFollowTheSessionOnAppearing) {
    start();
    User::shareInstance().setHasNewOrder(true);
    User::shareInstance().setNewNews(false);
    // A push and pop makes home appear again, which is when it reads the order and message flags
    // from User.
    shell->pushViewController(std::make_shared<kit::ViewController>(), false);
    shell->popViewController(false);
    settle();
    EXPECT_TRUE(home->buOrder()->showsBadge());
    EXPECT_FALSE(home->messageItem()->showsBadge());
}

}  // namespace
}  // namespace qb
