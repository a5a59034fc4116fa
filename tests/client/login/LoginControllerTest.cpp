/*
 * Drives the login page that the five-tab shell presents, using its fields, its buttons and the
 * scripted test server. The tests check what reaches the server, the stored defaults, the session
 * headers, the HUDs and the page's position. Each test gets the page from presentLogin and acts on
 * it with tap, type or direct field calls. It waits for the server with waitForRequests and lets
 * timers and animations run with app.advance. Tests that loop over cases close the page with back
 * and advance one second before the next case presents it again. Toasts are read from the
 * presented stack's view and the loading HUD from the page's own view.
 */
#include <algorithm>
#include <tuple>

#include "client/data/NetWork.h"
#include "client/data/NotificationNames.h"
#include "client/data/User.h"
#include "client/location/LocationCalls.h"
#include "kit/base/Device.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/Settings.h"
#include "kit/base/UserDefaults.h"
#include "kit/ui/Hud.h"
#include "tests/client/login/LoginTest.h"

namespace qb {

using demo::ScriptedAnswer;
using logintest::LoginTest;
using nlohmann::json;

namespace {

// Compares whole strings, so a test can ask whether one message is among the texts of several HUDs
// on a view.
bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(LoginTest, StoredPhoneFillsThePhoneField) {
    // Only a JSON string stored under UserTelePhone reaches the field. The same digits stored as a
    // number, or a null, leave the field empty, like an empty string does.
    const std::pair<json, std::string> cases[] = {
        {json("13900001111"), "13900001111"},
        {json(""), ""},
        {json(13900001111LL), ""},
        {json(nullptr), ""},
    };
    for (const auto& [stored, shown] : cases) {
        SCOPED_TRACE(stored.dump());
        // The value is written before the page is presented, and the field is read right after
        // presentation.
        kit::UserDefaults::standard().setObject("UserTelePhone", stored);
        auto page = presentLogin();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->telePoneField()->text(), shown);
        // Closing the page and advancing a second lets the dismissal finish before the next case
        // presents the page again.
        page->back();
        app.advance(1);
    }
}

TEST_F(LoginTest, FieldLimitsLookOnlyAtWhereTextGoesIn) {
    auto page = presentLogin();
    ASSERT_TRUE(page);
    enum Edit { Insert, Delete, ReplaceFirst };
    struct Case {
        const char* name;
        bool phone;
        std::string before;
        Edit edit;
        std::string text;
        std::string after;
    };
    // The limit is eleven characters for the phone and four for the code. An insertion still goes
    // in while the field holds fewer than the limit, so pasting "899" after ten digits gives
    // thirteen. At the limit a plain insertion is refused, but deletion and a one-for-one
    // replacement still work.
    const Case cases[] = {
        {"eleventh digit", true, "1381234567", Insert, "8", "13812345678"},
        {"twelfth digit", true, "13812345678", Insert, "9", "13812345678"},
        {"delete from a full number", true, "13812345678", Delete, "", "1381234567"},
        {"replace in a full number", true, "13812345678", ReplaceFirst, "2", "23812345678"},
        {"paste at an allowed place", true, "1381234567", Insert, "899", "1381234567899"},
        {"fourth code digit", false, "123", Insert, "4", "1234"},
        {"fifth code digit", false, "1234", Insert, "5", "1234"},
        {"delete from a full code", false, "1234", Delete, "", "123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& field = c.phone ? *page->telePoneField() : *page->vertiCodeField();
        // Resets the field, so each case starts from its own text whatever the previous case left
        // there.
        field.setText(c.before);
        switch (c.edit) {
            case Insert:
                field.insertText(c.text);
                break;
            case Delete:
                field.deleteBackward();
                break;
            case ReplaceFirst:
                // {0, 1} is the range of the first character (location 0, length 1), so "2"
                // replaces the leading "1": 13812345678 becomes 23812345678.
                field.replaceCharacters({0, 1}, c.text);
                break;
        }
        EXPECT_EQ(field.text(), c.after);
    }
}

// Only the length counts, in characters as the platform counts them (UTF-16 units), not in bytes.
TEST_F(LoginTest, CodeIsAskedForElevenCharactersOnly) {
    // Eleven full-width digits are asked for, and refused by the server: the button is back at once.
    const std::tuple<const char*, bool, bool> cases[] = {
        {"", false, true},
        {"1381234567", false, true},
        {"138123456789", false, true},
        {"１３８１２３４５６７８", true, true},
        {"13812345678", true, false},
    };
    // asks tells whether a request goes out, and enabledAfter tells whether the button is usable
    // right after the answer. Only the ASCII eleven-digit number is accepted, so only there does
    // the countdown keep the button disabled.
    for (const auto& [phone, asks, enabledAfter] : cases) {
        SCOPED_TRACE(phone);
        auto page = presentLogin();
        ASSERT_TRUE(page);
        // Counted before the tap, so the check adds only this case's request to whatever earlier
        // cases already sent.
        auto before = app.server().requestsTo("public/send_auth_code").size();
        page->telePoneField()->setText(phone);
        tap(*page->codeButton());
        ASSERT_TRUE(app.waitForRequests());
        EXPECT_EQ(app.server().requestsTo("public/send_auth_code").size(), before + (asks ? 1 : 0));
        // kBadPhoneMessage shows exactly when no request goes out. The server refuses the
        // full-width number, but that refusal does not show this message.
        EXPECT_EQ(contains(hudTexts(presentedView()), LoginController::kBadPhoneMessage), !asks);
        EXPECT_EQ(page->codeButton()->isEnabled(), enabledAfter);
        // The test expects every toast to be gone after 3.5 seconds.
        app.advance(3.5);
        EXPECT_TRUE(hudTexts(presentedView()).empty());
        page->back();
        app.advance(1);
    }
}

// A toast tells and leaves the page usable: the back button closes the page while the toast shows.
TEST_F(LoginTest, BackButtonClosesThePageUnderAToast) {
    auto page = presentLogin();
    ASSERT_TRUE(page);
    // Lets the presentation finish, so the later taps reach a page that is fully on screen.
    app.advance(1);
    tap(*page->codeButton());  // no phone number yet
    ASSERT_TRUE(contains(hudTexts(presentedView()), LoginController::kBadPhoneMessage));
    // The page's back button is the first of its navigation bar's left views.
    auto& bar = *page->navigationController()->navigationBar();
    ASSERT_FALSE(bar.leftViews().empty());
    // Lays the bar out so its left views have frames, because tap presses the middle of the view.
    window->layoutIfNeeded();
    tap(*bar.leftViews().front());
    EXPECT_FALSE(isLoginShown());
}

TEST_F(LoginTest, LoginStoresTheSessionBeforeAnnouncingIt) {
    auto page = presentLogin();
    ASSERT_TRUE(page);
    type(*page->telePoneField(), kPhone);
    tap(*page->codeButton());
    ASSERT_TRUE(app.waitForRequests());
    auto code = app.server().server().lastCodeFor(kPhone);
    ASSERT_TRUE(code);
    // Typed character by character, so the code passes through the field's limit as keyboard input
    // would.
    type(*page->vertiCodeField(), *code);

    struct Seen {
        json userInfo, phone;
        std::optional<std::string> token;
    };
    std::optional<Seen> seen;
    // Any shared object serves as the observer's owner here. It lives until the test ends.
    auto observer = std::make_shared<int>(0);
    // The handler samples the defaults and the request headers at the moment LoggedIn is posted.
    // This proves the user info, the phone and the Token header were stored before the
    // announcement, not merely by the end of the test.
    kit::NotificationCenter::defaultCenter().addObserver<LoggedIn>(observer, [&](const LoggedIn&) {
        auto& defaults = kit::UserDefaults::standard();
        seen = Seen{defaults.objectForKey("UserInfo"), defaults.objectForKey("UserTelePhone"),
                    NetWork::requestHeaders().get("Token")};
    });
    page->registerandLogin();
    // The loading HUD is on the page's own view right after the call, before the server has
    // answered.
    EXPECT_TRUE(contains(hudTexts(*page->view()), LoginController::kLoadingText));
    ASSERT_TRUE(app.waitForRequests());

    auto sent = app.server().requestsTo("user/quick_load");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("mobile"), kPhone);
    EXPECT_EQ(sent[0].field("code"), *code);
    ASSERT_TRUE(seen);
    ASSERT_TRUE(seen->userInfo.is_object());
    // value with a default of "" turns a missing token into an empty string, which the next check
    // rejects.
    std::string token = seen->userInfo.value("token", "");
    EXPECT_FALSE(token.empty());
    EXPECT_EQ(seen->token, token);
    EXPECT_EQ(seen->phone, kPhone);
    EXPECT_TRUE(User::shareInstance().isLogin());
    EXPECT_EQ(User::shareInstance().token(), token);

    // A second lets the dismissal and the HUD removal finish.
    app.advance(1);
    EXPECT_FALSE(isLoginShown());
    EXPECT_TRUE(hudTexts(*page->view()).empty());

    // Later calls go out in the new session.
    NetWork::call(calls::kCityList, {});
    ASSERT_TRUE(app.waitForRequests());
    auto later = app.server().requestsTo("public/city_list");
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].header("Token"), token);
    EXPECT_EQ(later[0].header("Uid"), User::shareInstance().user_id());
}

TEST_F(LoginTest, DeviceValuesFallBackWhenTheDeviceReportsNone) {
    struct Case {
        const char* model;
        const char* vendorId;
        const char* eqtName;
        const char* phoneSn;
    };
    // With no model identifier and no vendor id, the request carries the fixed fallbacks of the
    // first case. With both reported, the model identifier goes out as a readable name and the
    // vendor id goes out unchanged as phone_sn.
    const Case cases[] = {
        {"", "", "iphone6s", "sbnajxrefgixuxixsxngxljp"},
        {"iPhone4,1", "E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "iPhone 4S",
         "E621E1F8-C36C-495A-93FC-0C247A3E6E5F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eqtName);
        kit::Device::current().setModelIdentifier(c.model);
        kit::Device::current().setIdentifierForVendor(c.vendorId);
        auto page = presentLogin();
        ASSERT_TRUE(page);
        page->telePoneField()->setText(kPhone);
        // No code is typed, because only the device fields of the request are checked.
        page->registerandLogin();
        ASSERT_TRUE(app.waitForRequests());
        auto sent = app.server().requestsTo("user/quick_load");
        ASSERT_FALSE(sent.empty());
        // back() picks this case's request, since earlier cases' requests stay on the server's
        // list.
        EXPECT_EQ(sent.back().field("eqt_name"), c.eqtName);
        EXPECT_EQ(sent.back().field("phone_sn"), c.phoneSn);
        page->back();
        app.advance(1);
    }
}

// The gateway reports a refused or failed call itself; the page's HUD must not wait for an answer
// that never comes. The server's message shows over the login page,
// not over the shell it covers.
TEST_F(LoginTest, RefusedOrFailedLoginTakesTheHudAwayAndKeepsThePage) {
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        std::vector<std::string> toasts;
    };
    // A business error shows the server's own message, an HTTP 500 shows a fixed text, and a
    // dropped connection shows no toast at all.
    const Case cases[] = {
        {"wrong code", ScriptedAnswer::withError(20101, "验证码错误"), {"验证码错误"}},
        {"server error", ScriptedAnswer::withStatus(500, ""), {"服务器错误"}},
        {"connection dropped", ScriptedAnswer::droppingConnection(), {}},
    };
    // The page is presented once for all cases, because after each failure it must still be there
    // with its input.
    auto page = presentLogin();
    ASSERT_TRUE(page);
    for (const auto& [name, answer, toasts] : cases) {
        SCOPED_TRACE(name);
        page->telePoneField()->setText(kPhone);
        page->vertiCodeField()->setText("1234");
        // The scripted answer applies to the next user/quick_load request, the one the confirm tap
        // sends.
        app.server().script("user/quick_load", answer);
        tap(*page->confirmButton());
        ASSERT_TRUE(app.waitForRequests());
        app.advance(1);
        EXPECT_TRUE(hudTexts(*page->view()).empty());
        // Exact equality, so no other HUD may remain over the presented stack.
        EXPECT_EQ(hudTexts(presentedView()), toasts);
        EXPECT_TRUE(kit::Hud::allHUDsForView(*shell->view()).empty());
        // Three more seconds outlast the toast. The page must still be shown, with the typed phone
        // and code kept for a retry, no session and no phone stored.
        app.advance(3);
        EXPECT_TRUE(isLoginShown());
        EXPECT_EQ(page->telePoneField()->text(), kPhone);
        EXPECT_EQ(page->vertiCodeField()->text(), "1234");
        EXPECT_FALSE(User::shareInstance().isLogin());
        EXPECT_TRUE(kit::UserDefaults::standard().objectForKey("UserTelePhone").is_null());
    }
}

TEST_F(LoginTest, ClosingLeavesTheTabUnderneathAtItsRootWithTheTabBar) {
    for (bool byLogin : {false, true}) {
        SCOPED_TRACE(byLogin ? "logged in" : "back button");
        // Tab 1 is left with a page pushed above its root and with the tab bar hidden, as if login
        // were asked for from deep inside a tab.
        shell->setSelectedIndex(1);
        auto deeper = std::make_shared<logintest::CountingPage>();
        stacks[1]->pushViewController(deeper, false);
        shell->setTabBarHidden(true);
        app.advance(1);
        // Taken before the login page appears, so the later check sees the root appear again when
        // the page closes.
        int rootAppearances = roots[1]->appearances;

        auto page = presentLogin();
        ASSERT_TRUE(page);
        // Reset after presentation, so only appearances while closing are counted.
        deeper->appearances = 0;
        if (byLogin) {
            page->telePoneField()->setText(kPhone);
            // Starts the code request directly, without the tap and its phone check.
            page->codeButton()->startRequstWithNumber(kPhone);
            ASSERT_TRUE(app.waitForRequests());
            // If no code was issued, an empty code is sent and the isLogin check below fails.
            page->vertiCodeField()->setText(app.server().server().lastCodeFor(kPhone).value_or(""));
            page->registerandLogin();
            ASSERT_TRUE(app.waitForRequests());
        } else {
            page->back();
        }
        app.advance(1);

        EXPECT_FALSE(isLoginShown());
        // Closing either way pops tab 1's stack to its root without showing the deeper page. It
        // also keeps tab 1 selected and shows the tab bar again.
        EXPECT_EQ(stacks[1]->viewControllers().size(), 1u);
        EXPECT_EQ(shell->selectedIndex(), 1u);
        EXPECT_FALSE(shell->isTabBarHidden());
        EXPECT_EQ(deeper->appearances, 0);
        EXPECT_GT(roots[1]->appearances, rootAppearances);
        EXPECT_EQ(User::shareInstance().isLogin(), byLogin);
    }
}

TEST_F(LoginTest, OnlyTheSmallScreenMovesThePageForTheKeyboard) {
    struct Case {
        const char* name;
        kit::Device::Dimensions points;
        double scale;
        double lifted;
    };
    // What decides the lift is the pixel size. 320 x 480 points at scale 2 (640 x 960 pixels)
    // lifts the page, while the same points at scale 1 do not, and neither does the larger screen.
    const Case cases[] = {
        {"640 x 960", {320, 480}, 2, -LoginController::kKeyboardLift},
        {"750 x 1334", {375, 667}, 2, 0},
        {"320 x 480", {320, 480}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kit::Device::current().setScreenSize(c.points);
        kit::Device::current().setScale(c.scale);
        auto page = presentLogin();
        ASSERT_TRUE(page);
        tap(*page->vertiCodeField());
        EXPECT_TRUE(page->vertiCodeField()->isEditing());
        // The lift moves the page's frame up, so its y is minus kKeyboardLift on the small screen
        // and 0 elsewhere.
        EXPECT_EQ(page->view()->frame().y(), c.lifted);

        // A tap on the page, away from the fields and buttons, on the smallest screen too.
        auto blank = std::make_shared<kit::View>(kit::Rect(0, 440, 10, 10));
        page->view()->addSubview(blank);
        tap(*blank);
        EXPECT_FALSE(page->vertiCodeField()->isEditing());
        // Ending the edit puts the page back at y 0.
        EXPECT_EQ(page->view()->frame().y(), 0);
        page->back();
        app.advance(1);
    }
}

}  // namespace

}  // namespace qb
