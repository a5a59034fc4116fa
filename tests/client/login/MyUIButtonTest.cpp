#include "client/core/MyUIButton.h"
#include "kit/ui/Hud.h"
#include "tests/client/login/LoginTest.h"

namespace qb {

using demo::ScriptedAnswer;
using logintest::LoginTest;

namespace {

std::string title(const MyUIButton& button) {
    return button.titleForState(kit::ControlState::Normal);
}

TEST_F(LoginTest, CodeButtonCountsDownOnceTheServerAccepts) {
    auto page = presentLogin();
    ASSERT_TRUE(page);
    auto button = page->codeButton();
    type(*page->telePoneField(), kPhone);
    page->verifiyTele(*button);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(title(*button), MyUIButton::kTitle);
    ASSERT_TRUE(app.waitForRequests());

    auto sent = app.server().requestsTo("public/send_auth_code");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("mobile"), kPhone);
    EXPECT_EQ(sent[0].field("type_id"), "3");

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
    app.advance(60);
    EXPECT_TRUE(button.expired());
}

TEST_F(LoginTest, RefusedCodeRequestLeavesNoHudAndTheButtonDisabled) {
    const std::pair<const char*, ScriptedAnswer> cases[] = {
        {"refused", ScriptedAnswer::withError(10001, "手机号码格式不正确")},
        {"connection dropped", ScriptedAnswer::droppingConnection()},
    };
    for (const auto& [name, answer] : cases) {
        SCOPED_TRACE(name);
        auto page = presentLogin();
        ASSERT_TRUE(page);
        auto button = page->codeButton();
        page->telePoneField()->setText(kPhone);
        app.server().script("public/send_auth_code", answer);
        tap(*button);
        ASSERT_TRUE(app.waitForRequests());
        app.advance(3.5);
        EXPECT_TRUE(kit::Hud::allHUDsForView(*page->view()).empty());
        EXPECT_TRUE(kit::Hud::allHUDsForView(*shell->view()).empty());
        EXPECT_FALSE(button->isEnabled());
        EXPECT_FALSE(button->isCountingDown());
        EXPECT_EQ(title(*button), MyUIButton::kTitle);
        page->back();
        app.advance(1);
    }
}

}  // namespace

}  // namespace qb
