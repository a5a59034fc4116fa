/*
 * Checks the login page's code button as a countdown driven by the send_auth_code answer.
 * verifiyTele or a tap disables the button at once. Once the server accepts, the title counts down
 * each second. When it ends, the button is enabled again with its first title and its secs reset
 * to LoginController::kCodeSeconds. The tests also check how long the countdown keeps the button
 * alive after the page closes, and that a refused or unanswered request returns the button to its
 * state before the request. Elapsed time comes only from app.advance, so each title is checked at
 * exact seconds.
 */
#include "client/core/MyUIButton.h"

#include "kit/ui/Hud.h"
#include "tests/client/login/LoginTest.h"

namespace qb {

using demo::ScriptedAnswer;
using logintest::LoginTest;

namespace {

// The Normal-state title is the one the countdown rewrites.
std::string title(const MyUIButton& button) {
    return button.titleForState(kit::ControlState::Normal);
}

TEST_F(LoginTest, CodeButtonCountsDownOnceTheServerAccepts) {
    auto page = presentLogin();
    ASSERT_TRUE(page);
    auto button = page->codeButton();
    type(*page->telePoneField(), kPhone);
    // The button is disabled before the server answers, and its title stays kTitle until the
    // answer comes.
    page->verifiyTele(*button);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(title(*button), MyUIButton::kTitle);
    ASSERT_TRUE(app.waitForRequests());

    auto sent = app.server().requestsTo("public/send_auth_code");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("mobile"), kPhone);
    EXPECT_EQ(sent[0].field("type_id"), "3");

    // Worked count: 59 right after the answer, 1 after 58 more seconds and 0 a second later, still
    // disabled. One more second restores the button.
    EXPECT_EQ(title(*button), "重新获取(59)");
    app.advance(58);
    EXPECT_EQ(title(*button), "重新获取(1)");
    app.advance(1);
    EXPECT_EQ(title(*button), "重新获取(0)");
    EXPECT_FALSE(button->isEnabled());
    app.advance(1);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(title(*button), MyUIButton::kTitle);
    EXPECT_EQ(button->secs(), LoginController::kCodeSeconds);
    EXPECT_FALSE(button->isCountingDown());

    // A second round counts from the start again.
    tap(*button);
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_EQ(title(*button), "重新获取(59)");
}

TEST_F(LoginTest, CountdownKeepsTheButtonUntilItEnds) {
    // Only a weak reference is kept, and the page's shared pointer ends with the block. Whatever
    // still holds the button afterwards is the running countdown.
    std::weak_ptr<MyUIButton> button;
    {
        auto page = presentLogin();
        ASSERT_TRUE(page);
        button = page->codeButton();
        page->telePoneField()->setText(kPhone);
        page->verifiyTele(*page->codeButton());
        ASSERT_TRUE(app.waitForRequests());
        page->back();
        app.advance(1);
    }
    EXPECT_FALSE(isLoginShown());
    ASSERT_FALSE(button.expired());
    // Sixty seconds outlast the countdown, after which nothing keeps the button.
    app.advance(60);
    EXPECT_TRUE(button.expired());
}

// A customer who mistyped the number, or whose request got no answer, asks again at once: the
// button is back as it was before the request, and the next request counts down as usual.
TEST_F(LoginTest, AfterARefusedOrUnansweredCodeRequestTheButtonWorksAgain) {
    const std::pair<const char*, ScriptedAnswer> cases[] = {
        {"refused", ScriptedAnswer::withError(10001, "手机号码格式不正确")},
        {"connection dropped", ScriptedAnswer::droppingConnection()},
    };
    for (const auto& [name, answer] : cases) {
        SCOPED_TRACE(name);
        auto page = presentLogin();
        ASSERT_TRUE(page);
        auto button = page->codeButton();
        auto pictureBefore = button->backgroundImageForState(kit::ControlState::Normal);
        type(*page->telePoneField(), kPhone);
        app.server().script("public/send_auth_code", answer);
        EXPECT_TRUE(qbtest::tap(*button));
        EXPECT_FALSE(button->isEnabled()) << "while the request runs";
        ASSERT_TRUE(app.waitForRequests());
        app.advance(3.5);
        // Without an answer the page is under the no-network overlay until its "重新加载".
        if (auto overlay = page->noNetWorkView()) tap(*overlay->subviews().back());
        EXPECT_TRUE(kit::Hud::allHUDsForView(*page->view()).empty());
        EXPECT_TRUE(kit::Hud::allHUDsForView(*shell->view()).empty());
        EXPECT_TRUE(button->isEnabled());
        EXPECT_FALSE(button->isCountingDown());
        EXPECT_EQ(title(*button), MyUIButton::kTitle);
        auto picture = button->backgroundImageForState(kit::ControlState::Normal);
        ASSERT_FALSE(picture.isNull());
        // Comparing the size and the middle pixel of the background shows the button is not left
        // in its faded, disabled look.
        EXPECT_EQ(picture.size(), pictureBefore.size());
        EXPECT_EQ(picture.pixel(picture.pixelWidth() / 2, picture.pixelHeight() / 2),
                  pictureBefore.pixel(picture.pixelWidth() / 2, picture.pixelHeight() / 2));

        tap(*button);
        ASSERT_TRUE(app.waitForRequests());
        EXPECT_EQ(app.server().requestsTo("public/send_auth_code").size(), 2u);
        EXPECT_EQ(title(*button), "重新获取(59)") << "the second request was answered";
        EXPECT_FALSE(button->isEnabled());
        page->back();
        // 61 seconds end the countdown before the next case. Clearing the requests lets the next
        // case expect exactly two requests again.
        app.advance(61);
        app.server().server().clearRequests();
    }
}

}  // namespace

}  // namespace qb
