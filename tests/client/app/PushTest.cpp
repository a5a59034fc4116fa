/*
 * Tests how the app delegate handles remote notifications and push bindings. PushFixture launches
 * the app and delivers a payload in the active, inactive or background state. It then reads back
 * the alert, the "xiaoxi" and "buOrder" tab badges, the User flags and the page pushed on the home
 * tab; clear() resets these between cases within one test. PushRouting runs the kKinds table
 * through every state and alert button, logged in and out. PushBinding uses an AppDelegate that is
 * never launched to check the alias and tags sent to the push service and their resends after
 * failures.
 */
#include <optional>
#include <set>

#include "client/account/MessageViewController.h"
#include "client/cart/CouponViewController.h"
#include "client/core/LoginController.h"
#include "client/data/NotificationNames.h"
#include "client/data/ServerValue.h"
#include "client/toolbox/StandInPage.h"
#include "kit/base/Digest.h"
#include "kit/services/ChatService.h"
#include "kit/services/ChatViewController.h"
#include "kit/services/Gazetteer.h"
#include "kit/services/MapService.h"
#include "kit/services/PushService.h"
#include "kit/services/SystemSounds.h"
#include "kit/ui/Alert.h"
#include "tests/client/app/ShellFixture.h"
#include "tests/support/Screen.h"

namespace qb {
namespace {

using nlohmann::json;

// Stored as the login phone; expected back as the chat identity's name and tel, and as the push
// alias.
constexpr const char* kPhone = "13800138000";

// Builds {"aps":{"alert":alert},"type":type}; a null type leaves the "type" key out. E.g.
// payload(3) gives {"aps":{"alert":"新消息"},"type":3}.
json payload(const json& type, const std::string& alert = "新消息") {
    json note = {{"aps", {{"alert", alert}}}};
    if (!type.is_null()) note["type"] = type;
    return note;
}

// The launched app with the home tab settled; notifications reach it as the platform hands them.
class PushFixture : public ShellFixture {
protected:
    // The login phone is stored before any launch; played sounds and chat pages are reset on entry
    // and on exit so another test's counts cannot mix in.
    PushFixture() {
        kit::UserDefaults::standard().setObject("UserTelePhone", kPhone);
        kit::SystemSounds::shared().reset();
        kit::ChatService::shared().reset();
    }
    ~PushFixture() override {
        kit::SystemSounds::shared().reset();
        kit::ChatService::shared().reset();
    }

    void start(bool loggedIn) {
        if (loggedIn) ClientTest::logIn();
        launch();
        settleHomeTab();
    }

    // Active hands the note to a foreground app. Inactive sends the app to the background and
    // opens it from the note, as a tap on the notification does. Background delivers it while in
    // the background and only then brings the app forward. The advance lets what the delivery
    // started run.
    void deliver(const json& note, kit::ApplicationState state) {
        auto& application = kit::Application::shared();
        switch (state) {
            case kit::ApplicationState::Active:
                application.deliverRemoteNotification(note);
                break;
            case kit::ApplicationState::Inactive:
                application.enterBackground();
                application.openFromRemoteNotification(note);
                break;
            case kit::ApplicationState::Background:
                application.enterBackground();
                application.deliverRemoteNotification(note);
                application.enterForeground();
                break;
        }
        app.advance(1);
    }

    std::shared_ptr<kit::Alert> shownAlert() const {
        auto alerts = kit::Alert::visibleAlerts();
        // The newest visible alert, or null when none is up.
        return alerts.empty() ? nullptr : alerts.back();
    }

    std::shared_ptr<kit::ViewController> homeTop() const { return stack(0).topViewController(); }
    static bool dot(const std::string& key) {
        // True when the tab bar item kept in the weak dictionary under key shows its badge; the
        // item must be present.
        return WeakDictionary::objectForKey<VornTabBarItem>(key)->showsBadge();
    }

    // Back to the bare home tab: no flags, no dots, no alert, the tab bar shown.
    void clear() {
        // Alerts are put away first, so the next delivery's alert is the only one shownAlert() can
        // return.
        for (auto& alert : kit::Alert::visibleAlerts()) alert->dismiss(0, false);
        User::shareInstance().setNewNews(false);
        User::shareInstance().setHasNewOrder(false);
        (void)stack(0).popToRootViewController(false);  // the pages popped are not needed
        shell->setTabBarHidden(false);
        app.advance(1);
        // Badges are emptied after the advance, so each case starts with no dot shown.
        WeakDictionary::objectForKey<VornTabBarItem>("xiaoxi")->setBadgeValue("");
        WeakDictionary::objectForKey<VornTabBarItem>("buOrder")->setBadgeValue("");
    }
};

// What a notification is about: the dots it sets and the page it opens.
enum class Opens { Nothing, SystemMessages, UserMessages, Coupons, Chat };

struct Kind {
    json type;  // null: no "type"
    bool messageDot, orderDot;
    Opens opens;
};

// Types 1, 3 and 4 set no dot, 5 sets the message dot and 6 both; type 2 and a missing type open
// nothing, and the string "6abc" is expected to act as 6.
const Kind kKinds[] = {
    {1, false, false, Opens::SystemMessages},
    {3, false, false, Opens::Coupons},
    {4, false, false, Opens::Chat},
    {5, true, false, Opens::UserMessages},
    {6, true, true, Opens::UserMessages},
    {2, false, false, Opens::Nothing},
    {"6abc", true, true, Opens::UserMessages},
    {nullptr, false, false, Opens::Nothing},
};

// Names the state for SCOPED_TRACE only; the empty string covers a value outside the three states.
const char* stateName(kit::ApplicationState state) {
    switch (state) {
        case kit::ApplicationState::Active:
            return "active";
        case kit::ApplicationState::Inactive:
            return "inactive";
        case kit::ApplicationState::Background:
            return "background";
    }
    return "";
}

// The page on top of the home tab, as the kind of page it is.
Opens opened(const std::shared_ptr<kit::ViewController>& top) {
    // A message page is classed by the type it starts on: 0 is the system list, any other the user
    // list. Any other page, the home root included, counts as Nothing.
    if (auto messages = std::dynamic_pointer_cast<MessageViewController>(top))
        return messages->firstMessageType() == 0 ? Opens::SystemMessages : Opens::UserMessages;
    if (std::dynamic_pointer_cast<CouponViewController>(top)) return Opens::Coupons;
    if (std::dynamic_pointer_cast<kit::ChatViewController>(top)) return Opens::Chat;
    return Opens::Nothing;
}

// Only message and coupon pages carry the flag; for others, such as the chat page, the result is
// empty and callers skip the check.
std::optional<bool> showTabbarWhenBack(const std::shared_ptr<kit::ViewController>& top) {
    if (auto messages = std::dynamic_pointer_cast<MessageViewController>(top))
        return messages->showTabbarWhenBack();
    if (auto coupons = std::dynamic_pointer_cast<CouponViewController>(top))
        return coupons->showTabbarWhenBack();
    return std::nullopt;
}

// GetParam() is whether the user is logged in; Bool() runs the suite with false and with true.
class PushRouting : public PushFixture, public ::testing::WithParamInterface<bool> {};

// Every kind of notification in every state of the app: the alert, the dots and the page.
TEST_P(PushRouting, KindsStatesAndButtons) {
    const bool loggedIn = GetParam();
    start(loggedIn);
    const kit::ApplicationState kStates[] = {kit::ApplicationState::Active, kit::ApplicationState::Inactive,
                                             kit::ApplicationState::Background};
    for (const Kind& kind : kKinds) {
        for (auto state : kStates) {
            const bool active = state == kit::ApplicationState::Active;
            for (const char* button : {AppDelegate::kLookTitle, AppDelegate::kIgnoreTitle}) {
                // The ignore button is tried only when active, the only state in which an alert is
                // shown.
                if (!active && button == AppDelegate::kIgnoreTitle) continue;
                SCOPED_TRACE(kind.type.dump() + " " + stateName(state) +
                             (active ? std::string(" ") + button : ""));
                clear();
                std::size_t sounds = kit::SystemSounds::shared().played().size();
                deliver(payload(kind.type), state);

                // Dots are set when the note arrives in the foreground, or when it opens the app
                // while logged in; in the background none are set. E.g. type 6 active sets both
                // dots, type 6 background neither.
                bool marks = active || (state == kit::ApplicationState::Inactive && loggedIn);
                EXPECT_EQ(dot("xiaoxi"), marks && kind.messageDot);
                EXPECT_EQ(dot("buOrder"), marks && kind.orderDot);
                EXPECT_EQ(User::shareInstance().hasNewOrder(), marks && kind.orderDot);
                auto alert = shownAlert();
                ASSERT_EQ(bool(alert), active);
                if (active) {
                    EXPECT_EQ(alert->title(), "通知");
                    EXPECT_EQ(alert->message(), "新消息");
                    EXPECT_EQ(kit::SystemSounds::shared().played().size(), sounds + 1);
                    EXPECT_EQ(kit::SystemSounds::shared().played().back(), 1007);
                    EXPECT_EQ(homeTop(), stack(0).viewControllers().front());  // nothing before a button
                    ASSERT_TRUE(alert->clickButtonWithTitle(button));
                    app.advance(1);
                }
                // A page opens only when logged in and not in the background, and then only when
                // the note opened the app or "查看" was pressed. E.g. type 3, inactive, logged in
                // opens coupons; active with the ignore button opens nothing.
                bool opens = loggedIn && (!active || button == AppDelegate::kLookTitle) &&
                             state != kit::ApplicationState::Background;
                EXPECT_EQ(opened(homeTop()), opens ? kind.opens : Opens::Nothing);
                if (opens && kind.opens != Opens::Nothing) {
                    // clear() showed the tab bar before delivery, so the opened page hides it and,
                    // where it carries the flag, must show it again on leaving.
                    EXPECT_TRUE(shell->isTabBarHidden());
                    if (auto showsBar = showTabbarWhenBack(homeTop())) {
                        EXPECT_TRUE(*showsBar);
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LoggedInAndOut, PushRouting, ::testing::Bool());

using PushPages = PushFixture;

TEST_F(PushPages, NothingIsPushedOverAPageOfThatKindOrTheLoginPage) {
    start(true);
    const std::pair<json, std::function<std::shared_ptr<kit::ViewController>()>> kOnTop[] = {
        {1, [] { return std::make_shared<MessageViewController>(); }},
        {5, [] { return std::make_shared<MessageViewController>(); }},
        {3, [] { return std::make_shared<CouponViewController>(); }},
        {4, [] { return kit::ChatService::shared().makeChatPage(); }},
    };
    // With a page of the note's kind already on top of the home tab, no second one is pushed: the
    // top and the stack depth stay.
    for (auto& [type, make] : kOnTop) {
        SCOPED_TRACE(type.dump());
        clear();
        stack(0).pushViewController(make(), false);
        auto top = homeTop();
        deliver(payload(type), kit::ApplicationState::Inactive);
        EXPECT_EQ(homeTop(), top);
        EXPECT_EQ(stack(0).viewControllers().size(), 2u);
    }

    clear();
    // With the login page presented over the shell, a coupon note pushes nothing on the home tab
    // and the login stays on top of the presented stack.
    shell->login();
    app.advance(1);
    deliver(payload(3), kit::ApplicationState::Inactive);
    EXPECT_EQ(stack(0).viewControllers().size(), 1u);
    auto presented = dynamic_cast<kit::NavigationController*>(shell->presentedViewController());
    ASSERT_TRUE(presented);
    EXPECT_TRUE(std::dynamic_pointer_cast<LoginController>(presented->topViewController()));
}

TEST_F(PushPages, NothingOpensWhenTheRootIsNotTheTabShell) {
    start(true);
    // The window's root is swapped for a plain controller; stack(0) still reads the shell the
    // fixture kept, whose home stack must stay at its root.
    delegate->window()->setRootViewController(std::make_shared<kit::ViewController>());
    for (int type : {1, 3, 4, 5}) deliver(payload(type), kit::ApplicationState::Inactive);
    EXPECT_EQ(stack(0).viewControllers().size(), 1u);
    EXPECT_EQ(kit::ChatService::shared().pagesMade(), 0);
}

TEST_F(PushPages, APageOpenedUnderAHiddenTabBarKeepsItHiddenOnLeaving) {
    start(true);
    for (int type : {1, 3}) {
        SCOPED_TRACE(type);
        clear();
        shell->setTabBarHidden(true);
        deliver(payload(type), kit::ApplicationState::Inactive);
        auto showsBar = showTabbarWhenBack(homeTop());
        ASSERT_TRUE(showsBar);
        EXPECT_FALSE(*showsBar);
    }
}

TEST_F(PushPages, ChatPageTalksForTheCustomerAndLeavesTheTabBarAsItFoundIt) {
    start(true);
    // The app registered at launch and kept the token the phone gave it.
    const std::string token = kit::hexText(kit::PushService::phoneDeviceToken());
    // The token the phone gave is kept under "Device_token" as hex text, and is what the chat page
    // gets.
    EXPECT_EQ(kit::UserDefaults::standard().stringForKey("Device_token"), token);
    const std::string userId =
        ServerValue::text(kit::UserDefaults::standard().objectForKey("UserInfo")["user_id"]);
    for (bool hiddenBefore : {false, true}) {
        SCOPED_TRACE(hiddenBefore);
        clear();
        // Over a page of its own: the home page would show the tab bar again on reappearing.
        stack(0).pushViewController(std::make_shared<StandInPage>("其他"), false);
        // The bar is set after the push, so the note meets it in the state under test.
        shell->setTabBarHidden(hiddenBefore);
        deliver(payload(4), kit::ApplicationState::Inactive);
        auto chat = std::dynamic_pointer_cast<kit::ChatViewController>(homeTop());
        ASSERT_TRUE(chat);
        // The chat identity uses the login phone as name and tel and the stored UserInfo's user_id
        // as id.
        EXPECT_EQ(chat->identity(), (json{{"appUserName", kPhone}, {"appUserId", userId}, {"tel", kPhone}}));
        EXPECT_EQ(chat->extraInfo(), json::object());
        EXPECT_EQ(chat->deviceToken(), token);
        EXPECT_TRUE(shell->isTabBarHidden());

        EXPECT_TRUE(qbtest::tap("返回"));
        EXPECT_EQ(shell->isTabBarHidden(), hiddenBefore);
        app.advance(1);
        EXPECT_EQ(stack(0).viewControllers().size(), 2u);
        stack(0).popToRootViewController(false);
    }
}

TEST_F(PushPages, ChatPageWithoutADeviceTokenStillOpens) {
    // The registration failure is scripted before launch, so no token is ever stored.
    kit::PushService::shared().scriptRegistrationError("no network");
    start(true);
    EXPECT_TRUE(kit::UserDefaults::standard().objectForKey("Device_token").is_null());
    deliver(payload(4), kit::ApplicationState::Inactive);
    auto chat = std::dynamic_pointer_cast<kit::ChatViewController>(homeTop());
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->deviceToken(), "");
}

TEST_F(PushPages, TheLaunchNotificationOpensFiveSecondsLaterOnlyWhenLoggedIn) {
    for (bool loggedIn : {true, false}) {
        SCOPED_TRACE(loggedIn);
        if (loggedIn)
            ClientTest::logIn();
        else
            logIn(false);
        kit::UserDefaults::standard().setObject("IsShowGuidePage", true);
        delegate = std::make_shared<AppDelegate>();
        kit::Application::shared().setDelegate(delegate);
        // Each round makes its own delegate and launches with the note in the launch options,
        // instead of using start().
        kit::Application::shared().launch(
            {{kit::Application::kLaunchOptionsRemoteNotificationKey, payload(3)}});
        shell = delegate->window()->rootViewControllerAs<VornTabBarController>();
        // At 4.9 s nothing is open; at 5.0 s the coupons page is, when logged in.
        app.advance(4.9);
        EXPECT_EQ(stack(0).viewControllers().size(), 1u);
        app.advance(0.1);
        EXPECT_EQ(opened(homeTop()), loggedIn ? Opens::Coupons : Opens::Nothing);
        app.advance(10);
        EXPECT_EQ(stack(0).viewControllers().size(), loggedIn ? 2u : 1u);
        EXPECT_TRUE(kit::Alert::visibleAlerts().empty());
        ASSERT_TRUE(app.waitForRequests());
        // The round tears its app down by hand, and the weak dictionary is emptied so the next
        // launch registers its own tab items.
        kit::Application::shared().reset();
        shell.reset();
        delegate.reset();
        WeakDictionary::removeAllObjects();
    }
}

// A notification as long as a push can carry: its alert scrolls, and its buttons stay within reach.
TEST_F(PushPages, ALongNotificationKeepsItsAlertButtonsWithinReach) {
    start(true);
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "订单已发货";  // 5,000 characters
    for (const char* button : {AppDelegate::kIgnoreTitle, AppDelegate::kLookTitle}) {
        SCOPED_TRACE(button);
        clear();
        deliver(payload(6, text), kit::ApplicationState::Active);
        auto alert = shownAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->message(), text);
        // Buttons are tapped by their titles, so a miss means the long message pushed them out of
        // reach.
        EXPECT_TRUE(qbtest::tap(button));
        app.advance(1);
        EXPECT_FALSE(shownAlert());
        EXPECT_EQ(opened(homeTop()),
                  button == AppDelegate::kLookTitle ? Opens::UserMessages : Opens::Nothing);
    }
}

// One alert serves every notification: a second one while it is up takes its text, and "查看"
// opens what the second one is about.
TEST_F(PushPages, ASecondNotificationOverTheAlertIsTheOneItOpens) {
    start(true);
    deliver(payload(3, "新优惠券"), kit::ApplicationState::Active);
    auto first = shownAlert();
    ASSERT_TRUE(first);
    deliver(payload(5, "新用户消息"), kit::ApplicationState::Active);
    EXPECT_EQ(kit::Alert::visibleAlerts().size(), 1u);
    EXPECT_EQ(shownAlert(), first);
    EXPECT_EQ(first->message(), "新用户消息");
    EXPECT_TRUE(qbtest::tap(AppDelegate::kLookTitle));
    app.advance(1);
    // The page opened is for type 5, the user messages, not for the coupon note shown first.
    EXPECT_EQ(opened(homeTop()), Opens::UserMessages);
}

// The alert kept for every notification is shown again for each: "查看" opens the one it shows
// now, never one shown before.
TEST_F(PushPages, EachShowOfTheAlertActsForItsOwnNotification) {
    start(true);
    deliver(payload(3, "新优惠券"), kit::ApplicationState::Active);
    auto first = shownAlert();
    ASSERT_TRUE(first);
    EXPECT_TRUE(qbtest::tap(AppDelegate::kLookTitle));
    app.advance(1);
    EXPECT_EQ(opened(homeTop()), Opens::Coupons);

    clear();
    deliver(payload(5, "新用户消息"), kit::ApplicationState::Active);
    // The same alert object comes back for the second note after the first was answered.
    EXPECT_EQ(shownAlert(), first);
    EXPECT_EQ(first->message(), "新用户消息");
    EXPECT_TRUE(qbtest::tap(AppDelegate::kLookTitle));
    app.advance(1);
    EXPECT_EQ(opened(homeTop()), Opens::UserMessages);

    clear();
    deliver(payload(3, "新优惠券"), kit::ApplicationState::Active);
    EXPECT_TRUE(qbtest::tap(AppDelegate::kIgnoreTitle));
    app.advance(1);
    EXPECT_EQ(opened(homeTop()), Opens::Nothing);
}

TEST_F(PushPages, DeviceTokenIsKeptAsLowerCaseHex) {
    start(false);
    auto& application = kit::Application::shared();
    application.deliverDeviceToken({0x0a, 0xff, 0x00, 0x12, 0xbc});
    // Each byte becomes two lower-case hex digits with its leading zero kept: 0x0a gives "0a" and
    // 0x00 gives "00", so five bytes give ten characters.
    EXPECT_EQ(kit::UserDefaults::standard().stringForKey("Device_token"), "0aff0012bc");
    EXPECT_EQ(kit::PushService::shared().deviceToken(), "0aff0012bc");
    application.deliverRegistrationError("no network");
    // A later registration error leaves the stored token as it was.
    EXPECT_EQ(kit::UserDefaults::standard().stringForKey("Device_token"), "0aff0012bc");
}

TEST_F(PushPages, ReceivedNotificationsGoToThePushServiceAndTheLogReadably) {
    start(false);
    deliver(payload(2), kit::ApplicationState::Background);
    delegate->didReceiveRemoteNotification(payload(5));
    // Both the background delivery and the direct call reach the push service, in the order they
    // arrived.
    EXPECT_EQ(kit::PushService::shared().handedOver(), (std::vector<json>{payload(2), payload(5)}));
    EXPECT_TRUE(app.log().contains("新消息"));
    EXPECT_FALSE(dot("xiaoxi"));  // the older entry opens nothing
}

// Alias and tags, on a delegate of their own: the home tab's position would tag the device too.
class PushBinding : public ClientTest {
protected:
    PushBinding() {
        kit::MapService::shared().reset();
        // The map service needs a key to start; push is set up with empty options and only
        // advanced, never launched.
        EXPECT_TRUE(kit::MapService::shared().start("test-key"));
        delegate->initPushWith(json::object());
        app.advance(1);  // the push service is ready; nobody is logged in
    }
    ~PushBinding() override { kit::MapService::shared().reset(); }

    // Runs until the requests sent so far are answered.
    void answer() { app.advance(kit::PushService::kAnswerDelay); }
    static kit::PushService& push() { return kit::PushService::shared(); }

    std::shared_ptr<AppDelegate> delegate = std::make_shared<AppDelegate>();
};

TEST_F(PushBinding, TagsAreTheUsableOnesOfCityAndProvince) {
    struct Case {
        std::string city, province;
        std::set<std::string> tags;
    };
    const Case kCases[] = {
        {"杭州市", "浙江省", {"杭州市", "浙江省"}},
        {"", "浙江省", {"浙江省"}},
        {"", "", {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.city + "/" + c.province);
        User::shareInstance().restore();
        delegate->setTagsWithCity(c.city, c.province);
        answer();
        // Only non-empty names are tags: an empty city leaves just the province, and both empty
        // leave no tags.
        EXPECT_EQ(push().tags(), c.tags);
        EXPECT_EQ(User::shareInstance().city(), c.city.empty() ? "北京市" : c.city);  // unset reads Beijing
        EXPECT_EQ(User::shareInstance().province(), c.province.empty() ? "北京" : c.province);
    }
}

TEST_F(PushBinding, APositionTagsItsCityAndProvince) {
    auto* hangzhou = kit::Gazetteer::shared().cityNamed("杭州");
    ASSERT_TRUE(hangzhou);
    // A position at Hangzhou's centre is turned into city and province names, which become the
    // tags.
    kit::NotificationCenter::defaultCenter().post(UserLocated{kit::Location{hangzhou->centre}});
    settle();
    EXPECT_EQ(push().tags(), (std::set<std::string>{"杭州市", "浙江省"}));
    EXPECT_EQ(User::shareInstance().city(), "杭州市");

    int requests = push().requestCount();
    kit::MapService::shared().scriptSearchError(kit::MapSearchNetworkError);
    kit::NotificationCenter::defaultCenter().post(UserLocated{kit::Location{hangzhou->centre}});
    settle();
    EXPECT_EQ(push().requestCount(), requests);  // a failed geocode tags nothing
}

TEST_F(PushBinding, AliasIsTheLoginPhoneAndOnlyWhenLoggedIn) {
    kit::UserDefaults::standard().setObject("UserTelePhone", kPhone);
    kit::NotificationCenter::defaultCenter().post(LoggedIn{});
    answer();
    // The LoggedIn post alone sends nothing while no user is logged in.
    EXPECT_EQ(push().requestCount(), 0);

    logIn();
    kit::NotificationCenter::defaultCenter().post(LoggedIn{});
    answer();
    EXPECT_EQ(push().alias(), kPhone);
}

// A failed request goes again 2.0 s after its answer, with the values stored by then, until one
// succeeds.
TEST_F(PushBinding, FailedAliasAndTagsAreResentWithTheValuesStoredThen) {
    logIn();
    struct Case {
        const char* what;
        std::function<void()> send, change;
        std::function<bool()> sentChanged;
    };
    const Case kCases[] = {
        {"alias", [] { kit::NotificationCenter::defaultCenter().post(LoggedIn{}); },
         [] { kit::UserDefaults::standard().setObject("UserTelePhone", "13900000000"); },
         [] { return push().alias() == "13900000000"; }},
        {"tags", [this] { delegate->setTagsWithCity("杭州市", "浙江省"); },
         [] { User::shareInstance().setCity("宁波市"); },
         [] {
             return push().tags() == std::set<std::string>{"宁波市", "浙江省"};
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Two failing result codes are queued, one per answer; the third request succeeds.
        push().scriptResultCode(1);
        push().scriptResultCode(1);
        int before = push().requestCount();
        c.send();
        answer();  // failed
        // The stored value changes between the failure and the resend, so the resend must read it
        // again rather than repeat the first.
        c.change();
        // The resend comes kBindingRetryDelay after the failed answer: with 2.0 s, there is still
        // one request at 1.99 s and the second at 2.0 s.
        app.advance(AppDelegate::kBindingRetryDelay - 0.01);
        EXPECT_EQ(push().requestCount(), before + 1);
        app.advance(0.01);
        EXPECT_EQ(push().requestCount(), before + 2);
        answer();  // failed again
        app.advance(AppDelegate::kBindingRetryDelay);
        EXPECT_EQ(push().requestCount(), before + 3);
        answer();  // succeeded
        // The successful request carried the changed value, e.g. tags 宁波市 and 浙江省.
        EXPECT_TRUE(c.sentChanged());
        app.advance(10);
        // After a success nothing more is sent.
        EXPECT_EQ(push().requestCount(), before + 3);
    }
}

}  // namespace
}  // namespace qb
