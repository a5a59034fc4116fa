/*
 * Drives a text field placed in a key window through simulated taps and direct calls, checking its
 * editing state, its delegate and control-event callbacks, and what it draws onto a
 * RecordingCanvas. The fixture resets the main run loop and the application, switches to a virtual
 * clock, shows the window and subscribes to the keyboard show and hide notifications, so each test
 * starts from the same empty state and can read the posted names and frames in order. Drawing
 * checks pick the caret out of the recorded fills by its blue colour and compare positions against
 * the field's text rect and font widths. A text view and an alert are also checked for caret
 * placement, scrolling and tap routing.
 */
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "kit/base/NotificationCenter.h"
#include "kit/base/RunLoop.h"
#include "kit/gfx/RecordingCanvas.h"
#include "kit/ui/Alert.h"
#include "kit/ui/Application.h"
#include "kit/ui/TextField.h"
#include "kit/ui/TextView.h"
#include "kit/ui/Window.h"
#include "tests/support/Screen.h"

using namespace kit;

namespace {

// Delegate that appends the name of each editing callback to calls, in the order they arrive, and
// answers the should-begin question with allowBegin so a test can refuse editing.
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
    // The run loop and application are reset before the window is shown, so windows and observers
    // left by an earlier test cannot become key or receive the notifications; the virtual clock
    // lets tests move time by hand instead of waiting.
    void SetUp() override {
        RunLoop::main().reset();
        RunLoop::main().useVirtualClock(true);
        Application::shared().reset();
        window->makeKeyAndVisible();
        window->addSubview(field);
        field->setDelegate(delegate);
        // Subscribing last means only keyboard broadcasts caused by the test body end up in posted
        // and frames.
        keep<Window::KeyboardWillShow>();
        keep<Window::KeyboardWillHide>();
    }
    void TearDown() override {
        // Popups still showing, such as an alert a test left up, are dismissed without animation
        // before the application is reset, so they do not carry over; the clock goes back to real
        // time last.
        for (auto& popup : PopupView::visiblePopups()) popup->dismiss(0, false);
        Application::shared().reset();
        RunLoop::main().reset();
        RunLoop::main().useVirtualClock(false);
    }
    // Wraps the shared helper so a tap that lands nowhere fails the test instead of passing
    // unnoticed.
    void tapAt(Point point) { EXPECT_TRUE(qbtest::tapAt(point)); }

    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::shared_ptr<TextField> field = View::make<TextField>(Rect{15, 100, 200, 40});
    std::shared_ptr<EditingLog> delegate = std::make_shared<EditingLog>();
    // Token the notification observers are registered under; it lives exactly as long as the
    // fixture.
    std::shared_ptr<int> observer = std::make_shared<int>(0);
    // Each keyboard broadcast by its name, and its frame.
    template <typename Event>
    void keep() {
        // Each callback records the event's kName and its frame as a JSON array [x, y, width,
        // height], so a whole frame can be compared with one EXPECT_EQ.
        NotificationCenter::defaultCenter().addObserver<Event>(observer, [this](const Event& change) {
            posted.push_back(Event::kName);
            const Rect& frame = change.frame;
            frames.push_back({frame.x(), frame.y(), frame.width(), frame.height()});
        });
    }

    std::vector<std::string> posted;
    std::vector<nlohmann::json> frames;
};

// The point {100, 120} lies inside the field's frame {15, 100, 200, 40}, which spans x 15 to 215
// and y 100 to 140. The expected keyboard frame ends at 451 + 216 = 667, the bottom of the screen.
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
    // shouldBegin appears only once: the second tap on the editing field does not reach the
    // delegate again.
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"shouldBegin", "didBegin", "didEnd"}));
}

// With allowBegin false the field never becomes first responder, so no keyboard notification is
// posted either.
TEST_F(TextFieldWindowTest, DelegateCanRefuseToBeginEditing) {
    delegate->allowBegin = false;
    tapAt({100, 120});
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_TRUE(posted.empty());
}

// A disabled field does not even ask the delegate, so calls stays empty rather than holding
// "shouldBegin".
TEST_F(TextFieldWindowTest, ADisabledFieldTakesNoTap) {
    field->setEnabled(false);
    tapAt({100, 120});
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_TRUE(delegate->calls.empty());
}

// The alert is added to the key window and sized to its bounds, so it lies over the field and
// takes the tap meant for it. The button added with addButton is taken at index 1; its centre is
// converted with a null target view to the window coordinates tapAt expects. After the tap the
// alert stays attached until PopupView::kAnimationDuration has passed on the virtual clock.
TEST_F(TextFieldWindowTest, AlertCoversTheKeyWindowAndItsButtonsTakeTaps) {
    auto alert = View::make<Alert>("提示", "确定要删除吗?", "取消");
    bool confirmed = false;
    alert->addButton("确定", [&] { confirmed = true; });
    alert->show();
    EXPECT_EQ(alert->superview(), window.get());
    EXPECT_EQ(alert->frame(), window->bounds());

    tapAt({100, 120});  // the field is under the alert
    EXPECT_FALSE(field->isFirstResponder());

    auto* confirm = alert->buttonAtIndex(1);
    Point centre = confirm->convertPoint({confirm->bounds().midX(), confirm->bounds().midY()}, nullptr);
    tapAt(centre);
    EXPECT_TRUE(confirmed);
    RunLoop::main().advance(PopupView::kAnimationDuration);
    EXPECT_EQ(alert->superview(), nullptr);
}

// While edited the field shows the whole text and the caret after it; a text longer than the field
// scrolls, its start leaving on the left, instead of being cut with "…". Without focus a long text
// is shortened and no caret is drawn.
TEST_F(TextFieldWindowTest, EditedFieldDrawsACaretAndScrollsToIt) {
    // Wider than the field's text area, so its edited case must scroll and its unfocused case must
    // be shortened.
    const std::string longText = "Quimbrel 13812345678 13812345678 13812345678";
    struct Case {
        const char* name;
        std::string text;
        bool editing;
    };
    const Case cases[] = {
        {"empty, editing", "", true},
        {"short, editing", "138", true},
        {"long, editing", longText, true},
        {"long, not editing", longText, false},
    };
    field->setPlaceholder("Phone");
    // The text rect inside the field's bounds; caret and clip checks are made against its left and
    // right edges.
    Rect area = field->textRectForBounds(field->bounds());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same field is reused for each case; text and focus are set before drawing, so each
        // canvas shows only that case's state.
        field->setText(c.text);
        if (c.editing)
            field->becomeFirstResponder();
        else
            field->resignFirstResponder();
        RecordingCanvas canvas;
        field->drawHierarchy(canvas);
        auto texts = canvas.opsOfKind(CanvasOp::Kind::DrawText);
        ASSERT_FALSE(texts.empty());
        auto& text = texts[0];
        std::vector<Rect> carets;
        for (auto& fill : canvas.opsOfKind(CanvasOp::Kind::Fill))
            if (fill.color == Color::rgb255(0, 122, 255)) carets.push_back(fill.bounds);
        ASSERT_EQ(carets.size(), c.editing ? 1u : 0u);
        if (!c.editing) {
            // Unfocused long text: the first drawn line must contain the ellipsis.
            EXPECT_NE(canvas.linesDrawn()[0].find("…"), std::string::npos);
            continue;
        }
        Rect caret = carets[0];
        EXPECT_GE(caret.x(), area.x());
        EXPECT_LE(caret.maxX(), area.maxX());
        EXPECT_GT(caret.height(), field->font().pointSize);
        // An empty edited field draws its placeholder, with the caret at the left edge of the text
        // area.
        if (c.text.empty()) {
            EXPECT_EQ(text.text, "Phone");
            EXPECT_DOUBLE_EQ(caret.x(), area.x());
            continue;
        }
        EXPECT_EQ(canvas.linesDrawn()[0], c.text) << "never shortened while edited";
        // The caret sits right after the text: its x is where the text starts plus the width of
        // the whole text in the field's font. For the long text the start lies left of area.x(),
        // which together with the checks above keeps the caret inside the area.
        EXPECT_DOUBLE_EQ(caret.x(), text.bounds.x() + field->font().widthOf(c.text));
        bool overflows = field->font().widthOf(c.text) > area.width();
        EXPECT_EQ(text.bounds.x() < area.x(), overflows) << "the start scrolls out only when it must";
        // The clip spans exactly the text area, so the part scrolled out on the left is not drawn.
        ASSERT_TRUE(text.clipBounds);
        EXPECT_DOUBLE_EQ(text.clipBounds->x(), area.x());  // drawn from the field's own origin
        EXPECT_DOUBLE_EQ(text.clipBounds->maxX(), area.maxX());
    }
}

// An edited secure field draws a dot for each character as the delete keys take them (a family of
// five code points is one), and its caret after the dots.
TEST_F(TextFieldWindowTest, ASecureFieldDrawsADotPerCharacter) {
    // Secure entry draws one dot per user-perceived character, and becoming first responder must
    // succeed first so a caret is drawn.
    field->setSecureTextEntry(true);
    ASSERT_TRUE(field->becomeFirstResponder());
    // The expected counts treat a base letter with its combining mark, emoji joined by zero-width
    // joiners, an emoji with its skin-tone modifier and a pair of regional indicators each as one
    // character, and each CJK character as one.
    struct Case {
        const char* text;
        std::size_t characters;
    } cases[] = {
        {"密码1", 3},
        {"x\U0001F468\u200D\U0001F469\u200D\U0001F467", 2},
        {"e\u0301\U0001F44D\U0001F3FD", 2},
        {"\U0001F1E8\U0001F1F3a", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        field->setText(c.text);
        // Counts down: draw, expect `shown` dots with the caret after them, then delete one
        // character. The empty text after the loop proves each deleteBackward removed exactly one
        // whole character.
        for (std::size_t shown = c.characters; shown > 0; --shown) {
            std::string dots;
            for (std::size_t i = 0; i < shown; ++i) dots += "•";
            RecordingCanvas canvas;
            field->drawHierarchy(canvas);
            auto texts = canvas.opsOfKind(CanvasOp::Kind::DrawText);
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0].lines.at(0).text, dots);
            auto fills = canvas.opsOfKind(CanvasOp::Kind::Fill);
            auto caret = std::find_if(fills.begin(), fills.end(), [](const CanvasOp& fill) {
                return fill.color == Color::rgb255(0, 122, 255);
            });
            ASSERT_NE(caret, fills.end());
            // The caret x is the text's start plus the width of the dot string, not of the hidden
            // text.
            EXPECT_DOUBLE_EQ(caret->bounds.x(), texts[0].bounds.x() + field->font().widthOf(dots))
                << "the caret after the dots";
            EXPECT_TRUE(field->deleteBackward());
        }
        EXPECT_EQ(field->text(), "") << "one Backspace a dot";
    }
}

// The caret the keys moved is drawn where it stands: in a field the text scrolls back so that a
// caret moved past what shows is seen; in a text view it stands on its own line.
TEST_F(TextFieldWindowTest, TheCaretIsDrawnWhereTheKeysMovedIt) {
    // Returns the first caret-coloured fill, or an empty Rect when no caret is drawn.
    auto caretIn = [](const RecordingCanvas& canvas) {
        for (auto& fill : canvas.opsOfKind(CanvasOp::Kind::Fill))
            if (fill.color == Color::rgb255(0, 122, 255)) return fill.bounds;
        return Rect{};
    };
    // Hands back the recorded canvas in a unique_ptr so its ops can be read after the lambda
    // returns.
    auto draw = [](View& view) {
        auto canvas = std::make_unique<RecordingCanvas>();
        view.drawHierarchy(*canvas);
        return canvas;
    };
    field->setText("Quimbrel 13812345678 13812345678 13812345678");
    ASSERT_TRUE(field->becomeFirstResponder());
    Rect area = field->textRectForBounds(field->bounds());
    // Becoming first responder puts the caret at the end, so the long text is scrolled left past
    // area.x().
    EXPECT_LT(draw(*field)->opsOfKind(CanvasOp::Kind::DrawText)[0].bounds.x(), area.x())
        << "scrolled to the end";
    // Moving to the line start scrolls the text back so it begins at area.x().
    field->moveCaret(CaretMove::LineStart);
    auto canvas = draw(*field);
    EXPECT_DOUBLE_EQ(canvas->opsOfKind(CanvasOp::Kind::DrawText)[0].bounds.x(), area.x())
        << "back at the start";
    EXPECT_DOUBLE_EQ(caretIn(*canvas).x(), area.x());
    for (int i = 0; i < 3; ++i) field->moveCaret(CaretMove::Right);
    // Three Right moves from the start put the caret after "Qui", at area.x() plus that prefix's
    // width.
    EXPECT_DOUBLE_EQ(caretIn(*draw(*field)).x(), area.x() + field->font().widthOf("Qui"));

    auto view = View::make<TextView>(Rect{15, 200, 200, 80});
    window->addSubview(view);
    view->setText("带盒\n香烟");
    ASSERT_TRUE(view->becomeFirstResponder());
    // Caret positions in the text view are measured from its bounds inset by textContainerInset,
    // one font lineHeight per line.
    Rect text = view->bounds().inset(view->textContainerInset());
    double line = view->font().lineHeight();
    // After becomeFirstResponder the caret is at the end of the text, on the second line after its
    // two characters.
    EXPECT_EQ(caretIn(*draw(*view)).origin,
              (Point{text.x() + view->font().widthOf("香烟"), text.y() + line}));
    view->moveCaret(CaretMove::LineStart);
    EXPECT_EQ(caretIn(*draw(*view)).origin, (Point{text.x(), text.y() + line}));
    // Left from the start of the second line crosses the newline and lands at the end of the first
    // line.
    view->moveCaret(CaretMove::Left);
    EXPECT_EQ(caretIn(*draw(*view)).origin, (Point{text.x() + view->font().widthOf("带盒"), text.y()}));
}

// While edited a text view taller than its text shows the text from the top; a text taller than the
// view shows its last lines, where typing goes, the first ones cut at the top. Without focus it
// shows its start again.
TEST_F(TextFieldWindowTest, EditedTextViewShowsTheEndOfALongText) {
    auto view = View::make<TextView>(Rect{15, 200, 200, 80});
    window->addSubview(view);
    std::string longText;
    // Forty repeats of an eight-character phrase wrap to far more lines than fit in the
    // 80-point-high view.
    for (int i = 0; i < 40; ++i) longText += "带盒香烟和口香糖";
    struct Case {
        const char* name;
        std::string text;
        bool editing;
        bool endShown;
    };
    const Case cases[] = {
        {"short, editing", "带盒香烟", true, false},
        {"long, editing", longText, true, true},
        {"long, not editing", longText, false, false},
    };
    Rect area = view->bounds().inset(view->textContainerInset());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->setText(c.text);
        // Editing starts with a tap rather than becomeFirstResponder, so the tap path must also
        // scroll to the end.
        if (c.editing)
            ASSERT_TRUE(qbtest::tap(*view));
        else
            view->resignFirstResponder();
        RecordingCanvas canvas;
        view->drawHierarchy(canvas);
        const auto* text = canvas.findText(c.text);
        ASSERT_TRUE(text);
        // Where the last line ends: first line y plus line count times lineHeight. When the end is
        // shown this equals the text area's bottom, which pushes the first lines above the top
        // edge.
        double bottom = text->bounds.y() + double(text->lines.size()) * view->font().lineHeight();
        if (c.endShown)
            EXPECT_DOUBLE_EQ(bottom, area.maxY()) << "the last line sits at the bottom";
        else
            EXPECT_DOUBLE_EQ(text->bounds.y(), area.y()) << "the first line sits at the top";
        ASSERT_TRUE(text->clipBounds);
        // The clip is the view's full bounds, not the inset text area.
        EXPECT_EQ(*text->clipBounds, view->bounds()) << "cut at the view's edges";
    }
}

}  // namespace
