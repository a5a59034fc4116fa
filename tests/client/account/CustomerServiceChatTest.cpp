/*
 * Checks how the customer-service chat opens from a page over the launched app's home tab, and
 * what it leaves behind when the user goes back. ChatOpening builds on ShellFixture. start logs in
 * before launching and settles the home tab. pageOverHome pushes a StandInPage and then sets the
 * tab bar's hidden state. openFrom asks for the chat from that page and reads the top of the first
 * stack. The shared ChatService is reset around every test, so its page count and extra
 * information start fresh and nothing leaks into the next test.
 */
#include <optional>
#include <utility>

#include <gtest/gtest.h>

#include "client/core/PopAction.h"
#include "client/data/NotificationNames.h"
#include "client/data/ServerValue.h"
#include "client/toolbox/StandInPage.h"
#include "kit/services/ChatService.h"
#include "kit/services/ChatViewController.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "tests/client/app/ShellFixture.h"
#include "tests/support/Screen.h"

namespace qb {
namespace {

using nlohmann::json;

// The chat opened from a page over the launched app's home tab.
class ChatOpening : public ShellFixture {
protected:
    // The service is process-wide. Resetting it in both the constructor and the destructor keeps
    // pagesMade() at zero when each test starts, which the logged-out test relies on.
    ChatOpening() { kit::ChatService::shared().reset(); }
    ~ChatOpening() override { kit::ChatService::shared().reset(); }

    // Returns null when the top controller is not a chat, which is how a refused opening shows.
    // The one-second advance lets the push finish before the top is read.
    std::shared_ptr<kit::ChatViewController> openFrom(const std::shared_ptr<StandInPage>& page,
                                                      const json& extraInfo = json::object()) {
        pushCustomerServiceViewController(*page, extraInfo);
        app.advance(1);
        return std::dynamic_pointer_cast<kit::ChatViewController>(stack(0).topViewController());
    }
    void start() {
        // Logging in before launch stores the session in the defaults that the launch restores, so
        // the shell starts logged in.
        ClientTest::logIn();
        launch();
        settleHomeTab();
    }
    // The tab bar state is set after the push, so it is the state the chat later hides and must
    // put back.
    std::shared_ptr<StandInPage> pageOverHome(bool tabBarHidden) {
        auto page = std::make_shared<StandInPage>("其他");
        stack(0).pushViewController(page, false);
        shell->setTabBarHidden(tabBarHidden);
        app.advance(1);
        return page;
    }
};

TEST_F(ChatOpening, LoggedOutAsksForTheLoginAndMakesNoChat) {
    launch();
    // The counter is taken before anything is opened, so it counts only the prompt that openFrom
    // causes.
    auto asked = count<LoginNeeded>();
    auto page = pageOverHome(false);
    EXPECT_EQ(openFrom(page), nullptr);
    EXPECT_EQ(*asked, 1);
    EXPECT_EQ(kit::ChatService::shared().pagesMade(), 0);
}

TEST_F(ChatOpening, TheServiceHearsWhoAsksWithTheCallersExtraInformation) {
    struct Case {
        const char* name;
        std::optional<std::string> phone, token;
        bool userId;
    };
    // Each case drops one of the phone, the device token or the user id. A dropped value must
    // reach the chat as an empty string.
    const std::vector<Case> cases = {
        {"all known", "13800138000", "0aff", true},
        {"no device token", "13800138000", std::nullopt, true},
        {"no phone", std::nullopt, "0aff", true},
        {"no user id", "13800138000", "0aff", false},
    };
    start();
    // Read once after the login, so every case compares against the user id the demo server
    // issued.
    const std::string userId =
        ServerValue::text(kit::UserDefaults::standard().objectForKey("UserInfo")["user_id"]);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& defaults = kit::UserDefaults::standard();
        // Removing the key, rather than storing an empty text, is what leaves the value unknown
        // when the chat opens.
        c.phone ? defaults.setObject("UserTelePhone", *c.phone) : defaults.removeObject("UserTelePhone");
        c.token ? defaults.setObject("Device_token", *c.token) : defaults.removeObject("Device_token");
        // UserInfo is rewritten for each case, so the user id is present only when the case puts
        // it back.
        json info = {{"token", "t"}};
        if (c.userId) info["user_id"] = userId;
        defaults.setObject("UserInfo", info);
        auto chat = openFrom(pageOverHome(true), {{"订单编号", "2026"}});
        ASSERT_TRUE(chat);
        const std::string phone = c.phone.value_or("");
        // The phone fills both appUserName and tel; with no phone, both are empty.
        EXPECT_EQ(chat->identity(),
                  (json{{"appUserName", phone}, {"appUserId", c.userId ? userId : ""}, {"tel", phone}}));
        EXPECT_EQ(kit::ChatService::shared().extraInfo(), (json{{"订单编号", "2026"}}));
        EXPECT_EQ(chat->deviceToken(), c.token.value_or(""));
        EXPECT_TRUE(shell->isTabBarHidden()) << "the chat hides the tab bar";
        // Each case pops back to the home root, so the next pageOverHome starts from the same
        // stack.
        stack(0).popToRootViewController(false);
    }
}

TEST_F(ChatOpening, LeavingPutsTheTabBarAndTheBarTintBackAsTheyWere) {
    start();
    auto& bar = *stack(0).navigationBar();
    const kit::Color tintBefore = bar.tintColor();
    const kit::TitleTextAttributes titleBefore = bar.titleTextAttributes();
    // If the tint were already white, a restored tint could not be told apart from one the chat
    // never changed.
    ASSERT_NE(tintBefore, kit::Color::whiteColor());
    for (bool hiddenBefore : {false, true}) {
        SCOPED_TRACE(hiddenBefore);
        auto page = pageOverHome(hiddenBefore);
        auto chat = openFrom(page);
        ASSERT_TRUE(chat);
        EXPECT_EQ(bar.tintColor(), kit::Color::whiteColor()) << "white over the chat";
        // A tap at the back button's edge leaves.
        ASSERT_EQ(bar.leftViews().size(), 1u);
        auto& back = *bar.leftViews().front();
        // Lays the bar out so the back button's bounds are final. The tap then lands 2 points
        // inside its bottom-right corner.
        back.superview()->layoutIfNeeded();
        EXPECT_TRUE(qbtest::tap(back, kit::Point{back.bounds().maxX() - 2, back.bounds().maxY() - 2}));
        app.advance(1);
        EXPECT_EQ(shell->isTabBarHidden(), hiddenBefore);
        EXPECT_EQ(bar.tintColor(), tintBefore);
        EXPECT_EQ(bar.titleTextAttributes(), titleBefore);
        EXPECT_EQ(stack(0).topViewController(), page);
        // Popping and advancing between the two passes returns the stack to its root before the
        // next page is pushed.
        stack(0).popToRootViewController(false);
        app.advance(1);
    }
}

// The service's page wears the bar every page of the app has: the same back button in the same
// place, the same white title; and its greeting reads whole.
TEST_F(ChatOpening, TheChatPageLooksLikeEveryOtherPage) {
    start();
    auto& bar = *stack(0).navigationBar();
    // Frames are converted to window coordinates, so the page's and the chat's back buttons are
    // compared by where they sit on screen.
    auto shown = [&] {  // the back button's frame on screen and the title's label
        bar.layoutIfNeeded();
        auto back = bar.leftViews().at(0);
        return std::pair{back->convertRect(back->bounds(), nullptr),
                         std::dynamic_pointer_cast<kit::Label>(
                             stack(0).topViewController()->navigationItem()->titleView())};
    };
    auto page = pageOverHome(true);
    auto [pageBack, pageTitle] = shown();
    ASSERT_TRUE(pageTitle);
    ASSERT_TRUE(openFrom(page));
    auto [chatBack, chatTitle] = shown();
    ASSERT_TRUE(chatTitle);
    EXPECT_EQ(chatBack, pageBack);
    EXPECT_EQ(chatTitle->text(), "在线客服");
    EXPECT_EQ(chatTitle->font(), pageTitle->font());
    EXPECT_EQ(chatTitle->textColor(), pageTitle->textColor());
    EXPECT_EQ(chatTitle->frame(), pageTitle->frame());
    EXPECT_TRUE(qbtest::find<kit::Button>("返回")) << "the back button is labelled as every page's";

    auto greeting = qbtest::find<kit::Label>(kit::ChatViewController::kGreeting);
    ASSERT_TRUE(greeting);
    // The greeting is measured at its own frame width; a frame shorter than the wrapped text would
    // cut lines off.
    kit::TextLayoutOptions wrapped;
    wrapped.maxWidth = greeting->frame().width();
    EXPECT_GE(greeting->frame().height(),
              kit::measureText(greeting->text(), greeting->font(), wrapped).height)
        << "no line is cut";
    EXPECT_TRUE(qbtest::tap("返回"));
    app.advance(1);
    EXPECT_EQ(stack(0).topViewController(), page);
}

// A chat page that never got a value (opened by another way) leaves the tab bar as it is.
TEST_F(ChatOpening, WithoutAKeptValueTheTabBarStaysAsItIs) {
    start();
    for (bool hidden : {false, true}) {
        SCOPED_TRACE(hidden);
        auto page = pageOverHome(false);
        // Built directly with no kept value and pushed. The hidden state set after the push is
        // therefore the only one the back tap could change.
        auto chat = makeCustomerServiceViewController(json::object(), std::nullopt);
        stack(0).pushViewController(chat, false);
        shell->setTabBarHidden(hidden);
        app.advance(1);
        EXPECT_TRUE(qbtest::tap("返回"));
        app.advance(1);
        EXPECT_EQ(shell->isTabBarHidden(), hidden);
        EXPECT_EQ(stack(0).topViewController(), page);
        stack(0).popToRootViewController(false);
        app.advance(1);
    }
}

}  // namespace
}  // namespace qb
