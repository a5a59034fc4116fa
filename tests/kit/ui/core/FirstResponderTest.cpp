/*
 * Checks how taking and giving up first responder drives the window's keyboard notifications on
 * the virtual clock. SetUp builds a key, visible window holding a form with two Field views, then
 * subscribes to the four keyboard events. Each event appends its name to `posted` and stores its
 * frame and duration in `lastInfo`. Each test calls becomeFirstResponder, endEditing or
 * removeFromSuperview and compares the names posted. It calls `advance` to run the 0.25 s
 * animation, after which the Did* events arrive.
 */
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kit/base/NotificationCenter.h"
#include "kit/ui/TextField.h"
#include "kit/ui/Window.h"
#include "tests/kit/ui/core/UiCoreFixture.h"

namespace kit {
namespace {

// Accepts first responder and keeps View's default for wantsKeyboard, which the first test shows
// brings the keyboard up.
class Field : public View {
public:
    using View::View;
    bool canBecomeFirstResponder() const override { return true; }
};

// Takes focus but declines the keyboard, so focusing it while a Field holds focus posts a hide.
class Focusable : public View {
public:
    using View::View;
    bool canBecomeFirstResponder() const override { return true; }
    bool wantsKeyboard() const override { return false; }
};

class FirstResponderTest : public UiCoreFixture {
protected:
    // The observers are registered only after the hierarchy is built, so building it records
    // nothing and every test starts with `posted` empty.
    void SetUp() override {
        UiCoreFixture::SetUp();
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
        form = View::make(Rect{0, 0, 375, 400});
        first = View::make<Field>(Rect{10, 10, 200, 30});
        second = View::make<Field>(Rect{10, 50, 200, 30});
        window->addSubview(form);
        form->addSubview(first);
        form->addSubview(second);
        keep<Window::KeyboardWillShow>();
        keep<Window::KeyboardDidShow>();
        keep<Window::KeyboardWillHide>();
        keep<Window::KeyboardDidHide>();
    }

    // Passed as the observer to all four addObserver calls.
    std::shared_ptr<int> observer = std::make_shared<int>(0);
    // Each keyboard broadcast by its name; the last one's frame and duration.
    template <typename Event>
    void keep() {
        // Event::kName supplies the recorded name, so one template serves all four keyboard
        // events.
        NotificationCenter::defaultCenter().addObserver<Event>(observer, [this](const Event& change) {
            posted.push_back(Event::kName);
            const Rect& frame = change.frame;
            // The frame is stored as an [x, y, width, height] array so tests can compare it with a
            // json array literal.
            lastInfo = {{"frame", {frame.x(), frame.y(), frame.width(), frame.height()}},
                        {"duration", change.duration}};
        });
    }

    std::vector<std::string> posted;
    nlohmann::json lastInfo;
    std::shared_ptr<Window> window;
    std::shared_ptr<View> form, first, second;
};

TEST_F(FirstResponderTest, KeyboardComesUpAndGoesDownWithTheField) {
    EXPECT_TRUE(first->becomeFirstResponder());
    EXPECT_TRUE(first->isFirstResponder());
    EXPECT_EQ(posted, (std::vector<std::string>{"KeyboardWillShow"}));
    // The shown frame is 216 tall and starts at 451, and 451 + 216 = 667, the y at which the
    // hidden frame below begins.
    EXPECT_EQ(lastInfo["frame"], nlohmann::json({0, 451, 375, 216}));
    EXPECT_EQ(lastInfo["duration"], 0.25);
    // Advancing by exactly the posted duration completes the animation, so KeyboardDidShow is
    // posted.
    advance(0.25);
    EXPECT_EQ(posted.back(), "KeyboardDidShow");
    EXPECT_TRUE(Window::isKeyboardVisible());

    posted.clear();
    // Force resigns without consulting anyone and returns true because something was resigned; the
    // same call at the end returns false.
    EXPECT_TRUE(form->endEditing(kit::View::EndEditing::Force));
    EXPECT_FALSE(first->isFirstResponder());
    advance(0.25);
    EXPECT_EQ(posted, (std::vector<std::string>{"KeyboardWillHide", "KeyboardDidHide"}));
    EXPECT_EQ(lastInfo["frame"], nlohmann::json({0, 667, 375, 216}));
    EXPECT_FALSE(form->endEditing(kit::View::EndEditing::Force)) << "nothing left to resign";
}

// A delegate that wants the field to stay in editing.
struct Keeper : TextFieldDelegate {
    // Counts didEnd calls, to show that a refused end never reports ending.
    int ended = 0;
    // Returning false asks to keep the field in editing; only Ask mode honours it.
    std::optional<bool> textFieldShouldEndEditing(TextField&) override { return false; }
    void textFieldDidEndEditing(TextField&) override { ++ended; }
};

TEST_F(FirstResponderTest, AskingLetsTheDelegateKeepTheFieldAndForcingDoesNot) {
    auto field = View::make<TextField>(Rect{10, 90, 200, 30});
    form->addSubview(field);
    auto keeper = std::make_shared<Keeper>();
    field->setDelegate(keeper);
    ASSERT_TRUE(field->becomeFirstResponder());

    // In Ask mode the delegate's refusal makes both endEditing and resignFirstResponder fail, and
    // didEnd is not called.
    EXPECT_FALSE(form->endEditing(View::EndEditing::Ask));
    EXPECT_FALSE(field->resignFirstResponder());
    EXPECT_TRUE(field->isEditing());
    EXPECT_EQ(keeper->ended, 0);

    // Force overrides the delegate, yet textFieldDidEndEditing still runs exactly once.
    EXPECT_TRUE(form->endEditing(View::EndEditing::Force));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(keeper->ended, 1);
}

TEST_F(FirstResponderTest, MovingBetweenFieldsKeepsTheKeyboardUp) {
    first->becomeFirstResponder();
    posted.clear();
    // Moving between two keyboard-wanting fields posts only another WillShow, with no hide in
    // between.
    EXPECT_TRUE(second->becomeFirstResponder());
    EXPECT_FALSE(first->isFirstResponder());
    EXPECT_EQ(posted, (std::vector<std::string>{"KeyboardWillShow"}));

    posted.clear();
    auto focusable = View::make<Focusable>(Rect{0, 0, 10, 10});
    form->addSubview(focusable);
    EXPECT_TRUE(focusable->becomeFirstResponder());
    // Focusable declines the keyboard, so giving it focus posts KeyboardWillHide.
    EXPECT_EQ(posted, (std::vector<std::string>{"KeyboardWillHide"}));
}

TEST_F(FirstResponderTest, OnlyViewsInAWindowThatAgreeBecomeFirstResponder) {
    auto detached = View::make<Field>(Rect{0, 0, 10, 10});
    // A view outside any window is refused even though it accepts, and a plain View refuses by
    // default; neither attempt posts anything.
    EXPECT_FALSE(detached->becomeFirstResponder());
    auto plain = View::make(Rect{0, 0, 10, 10});
    form->addSubview(plain);
    EXPECT_FALSE(plain->becomeFirstResponder());
    EXPECT_TRUE(posted.empty());
}

TEST_F(FirstResponderTest, RemovingTheFieldResignsIt) {
    second->becomeFirstResponder();
    posted.clear();
    // Detaching an ancestor of the first responder clears the window's first responder and starts
    // hiding the keyboard.
    form->removeFromSuperview();
    EXPECT_EQ(window->firstResponder(), nullptr);
    EXPECT_EQ(posted, (std::vector<std::string>{"KeyboardWillHide"}));
}

}  // namespace
}  // namespace kit
