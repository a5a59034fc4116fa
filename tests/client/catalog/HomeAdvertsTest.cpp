/*
 * Tests how the home page sorts its city's advert list by type and place. Adverts go to the two
 * carousels, the lottery button, the pop-up and the two splash slots; the file also covers the
 * announcement strip, carousel taps and when the pop-up shows. The HomeAdverts fixture, built on
 * HomePageChain, scripts the server's `ad/get_list` answer, asks the page to reload adverts for
 * its current city, then settles, so every check reads page state after the whole request has run.
 * placesOf gathers each spot holding one picture, so one expectation covers both where an advert
 * went and that it went nowhere else. Splash slots live in user defaults, so tests write them
 * before a list arrives and read them back after.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "client/catalog/LabaView.h"
#include "client/catalog/SplashStore.h"
#include "client/core/WebViewController.h"
#include "client/data/UserDefaultsKeys.h"
#include "client/ui/CarouselView.h"
#include "kit/ui/Button.h"
#include "tests/client/catalog/HomePageFixture.h"

namespace qb {
namespace {

using nlohmann::json;

// Builds one advert entry. Type and place are json so a case can send them as a number, a text or
// null. The url ends in the activity id after a fixed prefix; with no activity it ends at the
// slash.
json advert(json type, json place, const std::string& pic, const std::string& activity = "") {
    return {{"type", std::move(type)},
            {"place", std::move(place)},
            {"pic", pic},
            {"url", "http://site/app/activity/" + activity}};
}

json popUp(const std::string& pic, const std::string& activity) {
    // Type 2, place 1, which the first test shows lands in the pop-up.
    return advert(2, 1, pic, activity);
}

std::string picOf(const std::shared_ptr<BannerModel>& advert) {
    // An absent model yields an empty text, so comparing it with a real picture fails rather than
    // touching a null pointer.
    return advert ? advert->pic : "";
}

std::vector<std::string> picsOf(const CarouselView& carousel) {
    std::vector<std::string> pics;
    // Pictures in the carousel's own data order, so tests can check that list order is kept.
    for (auto& item : carousel.dataArray()) pics.push_back(item.pic);
    return pics;
}

using Pics = std::vector<std::string>;

// The home page of a logged-out run that has settled in Beijing, and the city's next advert lists.
class HomeAdverts : public HomePageChain {
protected:
    // The page asks for the adverts of its city and gets `list`.
    void adverts(const json& list) {
        // The answer must be scripted before the request goes out; settle then lets the reply and
        // everything it triggers finish before the caller looks.
        app.server().script("ad/get_list", demo::ScriptedAnswer::withEnvelope(0, list));
        home->getBannerListWith(home->cityModel());
        settle();
    }
    std::shared_ptr<kit::View> popUpLayer() const {
        // Null when no layer with the pop-up tag is on the shell's root view.
        return shell->view()->viewWithTag(HomePageController::kPopUpTag);
    }
    int popUpLayers() const {
        int count = 0;
        // Counts every root subview carrying the pop-up tag, so a second layer stacked on the
        // first shows as 2 where viewWithTag would find only one.
        for (auto& view : shell->view()->subviews()) count += view->tag() == HomePageController::kPopUpTag;
        return count;
    }
    static std::string splashKey(SplashStore::Slot slot) {
        return kit::UserDefaults::standard().stringForKey(SplashStore::keyOf(slot));
    }
    static void setSplashKeys(const std::string& png, const std::string& gif) {
        // Writing both slots directly lets a splash advert whose picture is already stored skip
        // any download.
        kit::UserDefaults::standard().setObject(kSplashPngKey, png);
        kit::UserDefaults::standard().setObject(kSplashGifKey, gif);
    }
    // Every place of the page that holds the picture.
    std::vector<std::string> placesOf(const std::string& pic) const {
        std::vector<std::string> places;
        auto holds = [&](const Pics& pics) { return std::find(pics.begin(), pics.end(), pic) != pics.end(); };
        // Each place is checked on its own, so a picture found in two places yields two names and
        // fails an expectation of one.
        if (holds(picsOf(*home->carView()))) places.push_back("top carousel");
        if (holds(picsOf(*home->bottomCarView()))) places.push_back("lower carousel");
        if (picOf(home->gameModel()) == pic) places.push_back("lottery");
        if (picOf(home->model()) == pic) places.push_back("pop-up");
        if (splashKey(SplashStore::Slot::Png) == pic) places.push_back("PNG splash");
        if (splashKey(SplashStore::Slot::Gif) == pic) places.push_back("GIF splash");
        return places;
    }
};

TEST_F(HomeAdverts, EachAdvertGoesWhereItsTypeAndPlaceSay) {
    start();
    struct Case {
        json type, place;
        const char* where;  // "" for nowhere
    };
    // Type and place match by value whether sent as number or text: {"1","2"} lands in the lower
    // carousel like {1,2}. A pop-up ignores its place, as place 9 shows. Place 3 or 0 for type 1,
    // type 4 or 0, null and non-numeric text all land nowhere.
    const std::vector<Case> cases = {
        {1, 1, "top carousel"},
        {"1", "2", "lower carousel"},
        {1, "4", "lottery"},
        {2, 1, "pop-up"},
        {"2", 9, "pop-up"},
        {3, 1, "PNG splash"},
        {"3", "2", "GIF splash"},
        {1, 3, ""},
        {1, 0, ""},
        {4, 1, ""},
        {0, 2, ""},
        {nullptr, 1, ""},
        {"x", "1", ""},
    };
    int n = 0;
    for (const auto& [type, place, where] : cases) {
        // A fresh picture per case keeps an earlier case's leftovers from matching this one.
        std::string pic = "http://site/pic/" + std::to_string(++n) + ".png";
        // Both slots hold the picture already: a splash advert keeps its own slot without a download.
        setSplashKeys(pic, pic);
        adverts(json::array({advert(type, place, pic, std::to_string(n))}));
        // An empty `where` expects no place at all.
        EXPECT_EQ(placesOf(pic), *where ? Pics{where} : Pics{})
            << "type " << type.dump() << ", place " << place.dump();
    }
}

TEST_F(HomeAdverts, ListsKeepTheirOrderAndOnlyAListChangesAnything) {
    start();
    // Within each carousel the adverts keep list order (A then C on top, B then D below); of two
    // lottery adverts the later, G2, is kept.
    adverts(json::array({advert(1, 1, "A"), advert(1, 2, "B"), advert(1, 4, "G1"), advert(1, 1, "C"),
                         advert(1, 4, "G2"), advert(1, 2, "D")}));
    EXPECT_EQ(picsOf(*home->carView()), (Pics{"A", "C"}));
    EXPECT_EQ(picsOf(*home->bottomCarView()), (Pics{"B", "D"}));
    EXPECT_EQ(picOf(home->gameModel()), "G2") << "the last lottery advert wins";

    // A new list replaces both carousels wholly: the lower one empties because this list has
    // nothing for it.
    adverts(json::array({advert(1, 1, "E")}));
    EXPECT_EQ(picsOf(*home->carView()), Pics{"E"});
    EXPECT_TRUE(picsOf(*home->bottomCarView()).empty());
    EXPECT_EQ(picOf(home->gameModel()), "G2") << "a list without one keeps the lottery advert";

    setSplashKeys("P", "G");
    // A non-array answer leaves the carousels and both splash slots as they were.
    adverts("not a list");
    EXPECT_EQ(picsOf(*home->carView()), Pics{"E"});
    EXPECT_EQ(splashKey(SplashStore::Slot::Png) + splashKey(SplashStore::Slot::Gif), "PG");
    // A type 3 advert with an unknown place leaves both splash slots unchanged.
    adverts(json::array({advert(3, 5, "odd place")}));
    EXPECT_EQ(splashKey(SplashStore::Slot::Png) + splashKey(SplashStore::Slot::Gif), "PG")
        << "a splash advert without a slot still counts as one";
    // A list without any type 3 advert clears both slots.
    adverts(json::array({advert(1, 1, "F")}));
    EXPECT_EQ(splashKey(SplashStore::Slot::Png) + splashKey(SplashStore::Slot::Gif), "")
        << "no splash advert: the next start shows none";
}

TEST_F(HomeAdverts, TheAnnouncementStripComesAndGoesWithTheCitysText) {
    start();
    struct Case {
        json answer;
        bool strip;
    };
    // The strip shows only when the promotion answer is an object whose `txt` is non-empty text; a
    // plain text answer or a number in `txt` hides it. The repeated text checks that a second
    // identical answer still leaves a single strip.
    const std::vector<Case> cases = {
        {{{"txt", "新店开业"}}, true}, {{{"txt", ""}}, false}, {{{"txt", "周末八折"}}, true},
        {{{"txt", "周末八折"}}, true}, {"新店开业", false},    {{{"txt", 5}}, false},
    };
    for (const auto& [answer, strip] : cases) {
        // The strip is rebuilt during the advert reload, so an empty advert list is enough to
        // bring in this promotion answer.
        app.server().script("shop/get_promotion", demo::ScriptedAnswer::withEnvelope(0, answer));
        adverts(json::array());
        ASSERT_EQ(bool(home->labaView()), strip) << answer.dump();
        // The content below moves down 30 points while the strip shows and back to 0 without it.
        EXPECT_EQ(home->backGroundView()->frame().y(), strip ? 30 : 0) << answer.dump();
        // Counting LabaView subviews of the scroll view catches an old strip left behind when a
        // new one is added.
        int strips = 0;
        for (auto& view : home->scroView()->subviews())
            strips += bool(std::dynamic_pointer_cast<LabaView>(view));
        EXPECT_EQ(strips, strip ? 1 : 0) << "the previous strip goes: " << answer.dump();
    }
}

// Both carousels open a tapped advert's activity page when its link is a text; a link sent as a
// number, a boolean, null or an empty text opens nothing (no blank page).
TEST_F(HomeAdverts, ATappedCarouselAdvertOpensItsActivityWhenItsLinkIsAText) {
    start();
    struct Case {
        json url;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"http://site/app/activity/31", true}, {"", false}, {31, false}, {true, false}, {nullptr, false},
    };
    // Every link case runs once for each carousel.
    for (auto place : {BannerModel::kPlaceTop, BannerModel::kPlaceLower}) {
        auto& carousel = place == BannerModel::kPlaceTop ? *home->carView() : *home->bottomCarView();
        for (const auto& c : cases) {
            SCOPED_TRACE("place " + std::to_string(place) + ", url " + c.url.dump());
            // Built inline rather than with advert() so the url can be any json value, not only
            // text.
            adverts(json::array({{{"type", 1}, {"place", place}, {"pic", "P"}, {"url", c.url}}}));
            // In sight first, where a finger can reach it (the lower one is below the first screen).
            auto& page = *home->scroView();
            page.scrollRectToVisible(carousel.convertRect(carousel.bounds(), &page), false);
            EXPECT_TRUE(qbtest::tap(carousel));
            settle();
            // Only a WebViewController on top counts as opened; a case that opens nothing leaves
            // home on top.
            auto web = std::dynamic_pointer_cast<WebViewController>(shell->topViewController());
            ASSERT_EQ(web != nullptr, c.opens);
            if (!web) continue;
            // The opened page keeps the link text exactly as sent.
            EXPECT_EQ(web->model()->url.text, c.url);
            EXPECT_EQ(web->myTitle(), "");
            EXPECT_TRUE(web->isShowTabBar());
            // Popping back home without animation lets the next case tap from the home page.
            shell->popViewController(false);
            settle();
        }
    }
}

TEST_F(HomeAdverts, TheLotteryButtonOpensItsAdvertOrSaysItHasNotStarted) {
    // With location denied, start leaves no lottery advert, so the first tap keeps home on top and
    // shows the not-started toast.
    kit::LocationManager::shared().setAuthorizationStatus(kit::AuthorizationStatus::Denied);
    start();
    home->gameEvent();
    EXPECT_EQ(shell->topViewController(), home);
    auto shown = toasts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), HomePageController::kNoLotteryText), shown.end());

    // An empty CityModel gives the advert request a city to ask for.
    home->setCityModel(std::make_shared<CityModel>());
    adverts(json::array({advert(1, 4, "G")}));
    home->gameEvent();
    settle();
    auto page = std::dynamic_pointer_cast<WebViewController>(shell->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(picOf(page->model()), "G");
    // The lottery page is the only one the tests see named, with kLotteryTitle.
    EXPECT_EQ(page->myTitle(), HomePageController::kLotteryTitle);
}

TEST_F(HomeAdverts, ThePopUpShowsOncePerRunAndOnlyToALoggedInCustomer) {
    start();
    adverts(json::array({popUp("A", "201")}));
    // Logged out, the pop-up advert still becomes the model but no layer appears.
    EXPECT_FALSE(popUpLayer()) << "logged out";
    EXPECT_EQ(picOf(home->model()), "A");

    logIn();
    // Of two pop-up adverts in one list only the first shows, while the model ends on the last
    // one.
    adverts(json::array({popUp("B", "202"), popUp("C", "203")}));
    ASSERT_EQ(popUpLayers(), 1) << "the first pop-up advert shows";
    EXPECT_EQ(picOf(home->model()), "C") << "a later one only becomes the model";
    // A further list while a layer is up adds no second layer.
    adverts(json::array({popUp("D", "204")}));
    EXPECT_EQ(popUpLayers(), 1);

    std::shared_ptr<kit::Button> close;
    // The close control is the layer's Button subview; with several, the last one found is used.
    for (auto& view : popUpLayer()->subviews())
        if (auto button = std::dynamic_pointer_cast<kit::Button>(view)) close = button;
    ASSERT_TRUE(close);
    EXPECT_TRUE(qbtest::tap(*close));
    EXPECT_FALSE(popUpLayer());
    // After closing, a new pop-up advert in the same run shows no layer and opens nothing.
    adverts(json::array({popUp("E", "205")}));
    EXPECT_FALSE(popUpLayer()) << "once per run";
    EXPECT_EQ(shell->topViewController(), home);
}

TEST_F(HomeAdverts, TappingThePopUpOpensItsAdvertAndCloses) {
    logIn();
    start();
    adverts(json::array({popUp("B", "202")}));
    ASSERT_TRUE(popUpLayer());
    // A touch down and up at the same window point makes one tap on the pop-up layer.
    auto centre = kit::Point{187, 333};
    window->sendTouch(kit::TouchPhase::Began, centre);
    window->sendTouch(kit::TouchPhase::Ended, centre);
    settle();
    auto page = std::dynamic_pointer_cast<WebViewController>(shell->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(picOf(page->model()), "B");
    EXPECT_EQ(page->myTitle(), "") << "only the lottery advert names its page";
    EXPECT_TRUE(page->isShowTabBar());
    EXPECT_FALSE(popUpLayer());
}

TEST_F(HomeAdverts, ActsHoldBackThePopUpOfAnActivityTakenPartIn) {
    logIn();
    start();
    struct Case {
        json acts;
        const char* activity;
        bool held;
    };
    // `acts` in user defaults is an object keyed by activity id. A key with value "1" holds that
    // activity's pop-up back and an empty value does not; a plain text "208" is not read as a set
    // of ids.
    const std::vector<Case> cases = {
        {{{"205", "1"}}, "205", true},  {{{"205", "1"}, {"206", "1"}}, "206", true},
        {{{"205", "1"}}, "207", false}, {{{"208", ""}}, "208", false},
        {"208", "208", false},
    };
    // The layer shows from the first case not held back and stays, since nothing closes it, so
    // later held-back cases still see it.
    bool anyShown = false;
    for (const auto& [acts, activity, held] : cases) {
        std::string pic = std::string("pic of ") + activity;
        kit::UserDefaults::standard().setObject("acts", acts);
        adverts(json::array({popUp(pic, activity)}));
        anyShown = anyShown || !held;
        // A held-back advert does not even become the model.
        EXPECT_EQ(picOf(home->model()) == pic, !held) << acts.dump() << " " << activity;
        EXPECT_EQ(bool(popUpLayer()), anyShown) << acts.dump() << " " << activity;
    }

    // Without a city, createBanerView keeps nothing of the advert.
    home->setCityModel(nullptr);
    home->createBanerView(BannerModel::initWithDictionary(popUp("no city", "300")));
    EXPECT_NE(picOf(home->model()), "no city") << "without a city nothing is kept";
}

}  // namespace
}  // namespace qb
