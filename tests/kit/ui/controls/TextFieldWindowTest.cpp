#include <gtest/gtest.h>

#include "kit/base/NotificationCenter.h"
#include "kit/base/RunLoop.h"
#include "kit/ui/Alert.h"
#include "kit/ui/Application.h"
#include "kit/ui/TextField.h"
#include "kit/ui/Window.h"

using namespace kit;

namespace {

struct EditingLog : TextFieldDelegate {
    std::vector<std::string> calls;
    bool allowBegin = true;
    std::optional<bool> textFieldShouldBeginEditing(TextField&) override {
        calls.push_back("shouldBegin");
        return allowBegin;
    }
    void textFieldDidBeginEditing(TextField&) override { calls.push_back("didBegin"); }
    void textFieldDidEndEditing(TextField&) override { calls.push_back("didEnd"); }
};

// A text field in the key window, with the keyboard notifications recorded.
class TextFieldWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().reset();
        RunLoop::main().useVirtualClock(true);
        Application::shared().reset();
        window->makeKeyAndVisible();
        window->addSubview(field);
        field->setDelegate(delegate);
        for (auto* name : {Window::KeyboardWillShow, Window::KeyboardWillHide})
            NotificationCenter::defaultCenter().addObserver(observer, name, [this](const Notification& n) {
                posted.push_back(n.name);
                frames.push_back(n.userInfo["frame"]);
            });
    }
    void TearDown() override {
        for (auto& popup : PopupView::visiblePopups()) popup->dismiss(0, false);
        Application::shared().reset();
        RunLoop::main().reset();
        RunLoop::main().useVirtualClock(false);
    }
    void tapAt(Point point) {
        window->sendTouch(TouchPhase::Began, point);
        window->sendTouch(TouchPhase::Ended, point);
    }

    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::shared_ptr<TextField> field = View::make<TextField>(Rect{15, 100, 200, 40});
    std::shared_ptr<EditingLog> delegate = std::make_shared<EditingLog>();
    std::shared_ptr<int> observer = std::make_shared<int>(0);
    std::vector<std::string> posted;
    std::vector<nlohmann::json> frames;
};

TEST_F(TextFieldWindowTest, TapBringsTheKeyboardUpAndResigningTakesItDown) {
    int began = 0;
    field->addTarget(ControlEvent::EditingDidBegin, [&](Control&) { ++began; });
    tapAt({100, 120});
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(field->isEditing());
    EXPECT_EQ(began, 1);
    ASSERT_EQ(posted, (std::vector<std::string>{"KeyboardWillShow"}));
    EXPECT_EQ(frames[0], nlohmann::json({0, 451, 375, 216}));

    tapAt({100, 120});  // already editing: nothing new
    EXPECT_EQ(began, 1);

    EXPECT_TRUE(field->resignFirstResponder());
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(posted.back(), "KeyboardWillHide");
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"shouldBegin", "didBegin", "didEnd"}));
}

TEST_F(TextFieldWindowTest, DelegateCanRefuseToBeginEditing) {
    delegate->allowBegin = false;
    tapAt({100, 120});
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_TRUE(posted.empty());
}

TEST_F(TextFieldWindowTest, ADisabledFieldTakesNoTap) {
    field->setEnabled(false);
    tapAt({100, 120});
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_TRUE(delegate->calls.empty());
}

TEST_F(TextFieldWindowTest, AlertCoversTheKeyWindowAndItsButtonsTakeTaps) {
    auto alert = View::make<Alert>("提示", "确定要删除吗?", "取消", std::vector<std::string>{"确定"});
    int clicked = -1;
    alert->onButtonClicked = [&](int index) { clicked = index; };
    alert->show();
    EXPECT_EQ(alert->superview(), window.get());
    EXPECT_EQ(alert->frame(), window->bounds());

    tapAt({100, 120});  // the field is under the alert
    EXPECT_FALSE(field->isFirstResponder());

    auto* confirm = alert->buttonAtIndex(1);
    Point centre = confirm->convertPoint({confirm->bounds().midX(), confirm->bounds().midY()}, nullptr);
    tapAt(centre);
    EXPECT_EQ(clicked, 1);
    RunLoop::main().advance(PopupView::kAnimationDuration);
    EXPECT_EQ(alert->superview(), nullptr);
}

}  // namespace
