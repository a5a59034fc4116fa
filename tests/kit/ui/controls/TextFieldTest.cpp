/*
 * Tests text editing in a single-line field and a multi-line view. Every typed insertion, deletion
 * and replacement is put to a delegate, which may refuse it. LimitingDelegate records each range
 * and replacement it is asked about, and refuses insertions at or past its limit. Ranges and caret
 * positions count UTF-16 units, while the caret and the delete keys step over whole visible
 * characters. Further tests cover which edits send change events, the return and clear buttons,
 * the left view, masking for secure entry and shrinking the font to fit.
 */
#include "kit/ui/TextField.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "kit/gfx/Utf8.h"
#include "kit/ui/TextView.h"

using namespace kit;

namespace {

// Answers like a page would: refuses insertions at or past `limit`, and records what it was asked.
struct LimitingDelegate : TextFieldDelegate, TextViewDelegate {
    std::size_t limit = 1000;
    std::vector<std::pair<TextRange, std::string>> asked;
    std::optional<bool> shouldReturn;
    std::optional<bool> shouldClear;

    // A deletion or replacement (length above 0) is always allowed; a pure insertion is allowed
    // only when it starts before the limit. With limit 11 an insertion at 11 is refused but one at
    // 10 passes.
    bool allows(TextRange range, const std::string& replacement) {
        asked.push_back({range, replacement});
        return range.length > 0 || range.location < limit;
    }
    std::optional<bool> textFieldShouldChangeCharactersInRange(TextField&, TextRange range,
                                                               const std::string& replacement) override {
        return allows(range, replacement);
    }
    std::optional<bool> textViewShouldChangeTextInRange(TextView&, TextRange range,
                                                        const std::string& replacement) override {
        return allows(range, replacement);
    }
    // Leaving these as nullopt means no answer, so the field falls back to its own default.
    std::optional<bool> textFieldShouldReturn(TextField&) override { return shouldReturn; }
    std::optional<bool> textFieldShouldClear(TextField&) override { return shouldClear; }
};

class TextFieldTest : public ::testing::Test {
protected:
    void SetUp() override { field->setDelegate(delegate); }

    std::shared_ptr<TextField> field = View::make<TextField>(Rect{0, 0, 200, 40});
    std::shared_ptr<LimitingDelegate> delegate = std::make_shared<LimitingDelegate>();
};

TEST_F(TextFieldTest, PhoneFieldRefusesTheTwelfthDigitButAlwaysDeletes) {
    delegate->limit = 11;
    // The twelfth digit would go in at location 11, which the delegate refuses, so the text stays
    // at 11 digits.
    for (char digit : std::string("138001380001")) field->insertText(std::string(1, digit));
    EXPECT_EQ(field->text(), "13800138000");
    EXPECT_FALSE(field->insertText("9"));

    // A deletion has length 1, so it passes whatever the limit.
    EXPECT_TRUE(field->deleteBackward());
    EXPECT_EQ(field->text(), "1380013800");
    EXPECT_EQ(delegate->asked.back().first, (TextRange{10, 1}));
    EXPECT_EQ(delegate->asked.back().second, "");
    // Pasting several characters at an allowed position is not cut.
    EXPECT_TRUE(field->insertText("12"));
    // The delegate looks only at where an insertion starts, so "12" at location 10 passes and the
    // text grows to 12 digits.
    EXPECT_EQ(field->text(), "138001380012");
}

TEST_F(TextFieldTest, RangesAreCountedInUtf16Units) {
    struct Case {
        const char* text;
        TextRange insertion;
        TextRange lastCharacter;
        const char* afterDelete;
    } cases[] = {
        {"ab", {2, 0}, {1, 1}, "a"},
        {"a😀", {3, 0}, {1, 2}, "a"},                   // a surrogate pair
        {"配送👍🏽", {6, 0}, {2, 4}, "配送"},    // emoji with a skin-tone modifier
        {"x👨‍👩‍👧", {9, 0}, {1, 8}, "x"},  // a family joined by zero-width joiners
        {"e\u0301", {2, 0}, {0, 2}, ""},               // e + combining accent
        {"🇨🇳", {4, 0}, {0, 4}, ""},                    // a flag
    };
    for (auto& c : cases) {
        field->setText(c.text);
        delegate->asked.clear();
        // Three questions in order: the "!" inserted at the end, the "!" deleted again, then the
        // whole last character deleted.
        field->insertText("!");
        field->deleteBackward();
        field->deleteBackward();
        ASSERT_EQ(delegate->asked.size(), 3u) << c.text;
        EXPECT_EQ(delegate->asked[0].first, c.insertion) << c.text;
        EXPECT_EQ(delegate->asked[1].first, (TextRange{c.insertion.location, 1})) << c.text;
        EXPECT_EQ(delegate->asked[2].first, c.lastCharacter) << c.text;
        EXPECT_EQ(field->text(), c.afterDelete) << c.text;
    }
}

// The editing keys of a desktop: the caret steps over whole characters (a surrogate pair, a letter
// with its accent), typing and the delete keys work at the caret, and the delegate is asked with the
// range at the caret. A key that finds nothing to do changes nothing and asks nothing.
TEST_F(TextFieldTest, CaretKeysMoveOverWholeCharactersAndEditAtTheCaret) {
    // Caret 6 = "a" 1 + emoji 2 + "配" 1 + "e" 1 + accent 1.
    field->setText("a😀配e\u0301");
    EXPECT_EQ(field->caretPosition(), 6u) << "a text set from code puts the caret at its end";
    struct Step {
        const char* what;
        std::function<bool()> key;
        bool done;
        std::size_t caret;
        const char* text;
    };
    // Caret positions are UTF-16 offsets: Left from 6 passes over e and its accent to 4, and Left
    // from 3 passes over the emoji to 1.
    const std::vector<Step> steps = {
        {"left over the accented e", [&] { return field->moveCaret(CaretMove::Left); }, true, 4,
         "a😀配e\u0301"},
        {"type before it", [&] { return field->insertText("X"); }, true, 5, "a😀配Xe\u0301"},
        {"left", [&] { return field->moveCaret(CaretMove::Left); }, true, 4, "a😀配Xe\u0301"},
        {"left", [&] { return field->moveCaret(CaretMove::Left); }, true, 3, "a😀配Xe\u0301"},
        {"left over the emoji", [&] { return field->moveCaret(CaretMove::Left); }, true, 1, "a😀配Xe\u0301"},
        {"delete the emoji after it", [&] { return field->deleteForward(); }, true, 1, "a配Xe\u0301"},
        {"back-delete the a", [&] { return field->deleteBackward(); }, true, 0, "配Xe\u0301"},
        {"nothing before the start", [&] { return field->deleteBackward(); }, false, 0, "配Xe\u0301"},
        {"no further left", [&] { return field->moveCaret(CaretMove::Left); }, false, 0, "配Xe\u0301"},
        {"end", [&] { return field->moveCaret(CaretMove::LineEnd); }, true, 4, "配Xe\u0301"},
        {"no further right", [&] { return field->moveCaret(CaretMove::Right); }, false, 4, "配Xe\u0301"},
        {"nothing after the end", [&] { return field->deleteForward(); }, false, 4, "配Xe\u0301"},
        {"home", [&] { return field->moveCaret(CaretMove::LineStart); }, true, 0, "配Xe\u0301"},
        {"right", [&] { return field->moveCaret(CaretMove::Right); }, true, 1, "配Xe\u0301"},
        {"paste over the X",
         [&] {
             return field->replaceCharacters({1, 1}, "YZ");
         },
         true, 3, "配YZe\u0301"},
    };
    delegate->asked.clear();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.key(), step.done);
        EXPECT_EQ(field->caretPosition(), step.caret);
        EXPECT_EQ(field->text(), step.text);
    }
    using Asked = std::pair<TextRange, std::string>;
    // Caret moves and keys that did nothing ask the delegate nothing; deleting the emoji forward
    // asks for its whole two-unit range {1, 2}.
    EXPECT_EQ(delegate->asked,
              (std::vector<Asked>{{{4, 0}, "X"}, {{1, 2}, ""}, {{0, 1}, ""}, {{1, 1}, "YZ"}}));

    // With limit 0 any insertion is refused, here one at caret 3.
    delegate->limit = 0;
    EXPECT_FALSE(field->insertText("!")) << "refused";
    EXPECT_EQ(field->caretPosition(), 3u) << "a refused edit leaves the caret";
}

TEST_F(TextFieldTest, ReplacesARangeAfterAnEmoji) {
    field->setText("😀bc");
    // The emoji fills units 0 and 1, so "b" is at {2, 1}, and {0, 2} removes the whole emoji.
    EXPECT_TRUE(field->replaceCharacters({2, 1}, "XY"));
    EXPECT_EQ(field->text(), "😀XYc");
    EXPECT_TRUE(field->replaceCharacters({0, 2}, ""));
    EXPECT_EQ(field->text(), "XYc");
}

TEST_F(TextFieldTest, EditingChangedOnlyForTypedChangesThatWereAllowed) {
    delegate->limit = 1;
    int changes = 0;
    field->addTarget(ControlEvent::EditingChanged, [&](Control&) { ++changes; });
    // Text set from code sends no EditingChanged, and neither does the refused "b" at location 1,
    // so only the typed "a" counts.
    field->setText("");
    EXPECT_TRUE(field->insertText("a"));
    EXPECT_FALSE(field->insertText("b"));
    // A separate field with no text and no targets: the delete has nothing to remove and reports
    // false.
    EXPECT_FALSE(TextField().deleteBackward());  // nothing to delete
    field->setText("from code");
    EXPECT_EQ(changes, 1);
}

TEST_F(TextFieldTest, ReturnKeyReportsTheDelegatesAnswer) {
    int exits = 0;
    field->addTarget(ControlEvent::EditingDidEndOnExit, [&](Control&) { ++exits; });
    // The delegate gives no answer, so return is accepted and EditingDidEndOnExit is sent; the
    // refused return below sends nothing, which leaves exits at 1.
    EXPECT_TRUE(field->returnKey());  // not answered: yes
    delegate->shouldReturn = false;
    EXPECT_FALSE(field->returnKey());
    EXPECT_EQ(exits, 1);
}

TEST_F(TextFieldTest, ClearButtonShowsWithTextAndCanBeRefused) {
    field->setClearButtonMode(TextFieldViewMode::Always);
    // Even in mode Always the button stays hidden while the text is empty.
    EXPECT_FALSE(field->isClearButtonShown());
    field->setText("abc");
    EXPECT_TRUE(field->isClearButtonShown());
    // The text rectangle stops short of the right-hand 19 points that the clear button takes.
    EXPECT_LT(field->textRectForBounds(field->bounds()).maxX(), 200 - 19);

    delegate->shouldClear = false;
    EXPECT_FALSE(field->clear());
    EXPECT_EQ(field->text(), "abc");
    // Going back to no answer lets the clear go through.
    delegate->shouldClear = std::nullopt;
    EXPECT_TRUE(field->clear());
    EXPECT_EQ(field->text(), "");

    field->setText("abc");
    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    EXPECT_FALSE(field->isClearButtonShown());  // not editing
}

TEST_F(TextFieldTest, LeftViewInsetsTheText) {
    field->setLeftView(View::make<View>(Rect{0, 0, 10, 10}));
    // The left view takes no room until its mode lets it show.
    EXPECT_EQ(field->textRectForBounds(field->bounds()).x(), 0);  // mode Never
    field->setLeftViewMode(TextFieldViewMode::Always);
    field->layoutIfNeeded();
    EXPECT_EQ(field->textRectForBounds(field->bounds()).x(), 10);
    // The 10 point view is centred in the 40 point height: (40 - 10) / 2 = 15.
    EXPECT_EQ(field->leftView()->frame(), (Rect{0, 15, 10, 10}));
    EXPECT_FALSE(field->leftView()->isHidden());
}

TEST_F(TextFieldTest, ReadsAsItsTextMaskedWhenSecureOrAsItsPlaceholder) {
    field->setPlaceholder("请输入手机号");
    EXPECT_EQ(field->accessibleText(), "请输入手机号");
    field->setText("密码1");
    EXPECT_EQ(field->accessibleText(), "密码1");
    field->setSecureTextEntry(true);
    // One bullet for each of the three characters, not for each byte of the UTF-8 text.
    EXPECT_EQ(field->accessibleText(), "•••");
}

TEST_F(TextFieldTest, ShrinksAWideTextToFitWhenAskedDownToTheMinimum) {
    field->setFont(Font::systemFont(12));
    std::string wide(60, 'W');
    field->setText(wide);
    EXPECT_EQ(field->textFont().pointSize, 12) << "not asked: the text is cut instead";
    field->setAdjustsFontSizeToFitWidth(true);
    double width = field->textRectForBounds(field->bounds()).width();
    EXPECT_LT(field->textFont().pointSize, 12);
    EXPECT_LE(field->textFont().widthOf(wide), width + 0.01);
    field->setMinimumFontSize(9);
    // At 9 points the sixty W's still do not fit, but the font stops at the minimum.
    EXPECT_EQ(field->textFont().pointSize, 9);
    field->setText("W");
    EXPECT_EQ(field->textFont().pointSize, 12) << "a text that fits keeps the font";
    field->setText("");
    field->setPlaceholder(wide);
    EXPECT_EQ(field->textFont().pointSize, 12) << "the placeholder is not shrunk";
}

TEST_F(TextFieldTest, NoDelegateAllowsEverything) {
    auto plain = View::make<TextField>();
    // One backspace removes the whole two-unit emoji and leaves "a".
    EXPECT_TRUE(plain->insertText("a😀"));
    EXPECT_TRUE(plain->deleteBackward());
    EXPECT_TRUE(plain->returnKey());
    EXPECT_EQ(plain->text(), "a");
}

TEST(TextViewTest, TypingGoesThroughTheDelegateAndShowsThePlaceholderWhenEmpty) {
    auto view = View::make<TextView>(Rect{0, 0, 200, 80});
    auto delegate = std::make_shared<LimitingDelegate>();
    delegate->limit = 3;
    view->setDelegate(delegate);
    view->setPlaceholder("备注");
    int changes = 0;
    view->onTextChanged = [&](TextView&) { ++changes; };

    EXPECT_TRUE(view->isShowingPlaceholder());
    EXPECT_EQ(view->accessibleText(), "备注");
    // With limit 3, "ab" at 0 and the line break at 2 pass, and "c" at 3 is refused; the three
    // allowed edits each call onTextChanged once.
    EXPECT_TRUE(view->insertText("ab"));
    EXPECT_TRUE(view->returnKey());
    EXPECT_FALSE(view->insertText("c"));
    EXPECT_EQ(view->text(), "ab\n");
    EXPECT_FALSE(view->isShowingPlaceholder());
    EXPECT_TRUE(view->deleteBackward());
    EXPECT_EQ(view->text(), "ab");
    EXPECT_EQ(changes, 3);
}

// In a text view Home and End go to the start and end of the caret's line, the arrows across the
// line breaks, and Return breaks the line at the caret. A line break is one character however it is
// written ("\r\n" too): the caret never stands inside it.
TEST(TextViewTest, CaretKeysWorkWithinTheCaretsLine) {
    for (std::string lineBreak : {"\n", "\r\n", "\r", "\u2028"}) {
        SCOPED_TRACE(testing::PrintToString(lineBreak));
        auto view = View::make<TextView>(Rect{0, 0, 200, 80});
        view->setText("ab" + lineBreak + "cd");
        // "\r\n" is two units, so the second line starts at 4 for it and at 3 for the other
        // breaks.
        std::size_t secondLine = 2 + utf16Length(lineBreak);
        struct Step {
            CaretMove move;
            bool moved;
            std::size_t caret;
        };
        // setText leaves the caret at the end of "cd"; Left from the second line's start jumps the
        // whole break to 2, and Right jumps it back.
        for (auto [move, moved, caret] :
             {Step{CaretMove::LineStart, true, secondLine}, Step{CaretMove::LineStart, false, secondLine},
              Step{CaretMove::Left, true, 2}, Step{CaretMove::LineEnd, false, 2},
              Step{CaretMove::LineStart, true, 0}, Step{CaretMove::LineEnd, true, 2},
              Step{CaretMove::Right, true, secondLine}, Step{CaretMove::LineEnd, true, secondLine + 2}}) {
            EXPECT_EQ(view->moveCaret(move), moved);
            EXPECT_EQ(view->caretPosition(), caret);
        }
        // At the start of the second line: delete forward takes "c", then Return puts a "\n"
        // before "d".
        view->moveCaret(CaretMove::LineStart);
        EXPECT_TRUE(view->deleteForward());
        EXPECT_TRUE(view->returnKey());
        EXPECT_EQ(view->text(), "ab" + lineBreak + "\nd");
        EXPECT_EQ(view->caretPosition(), secondLine + 1);

        view->setText("ab" + lineBreak + "cd");
        // From the end of the text: the start of line two, back over the break to the end of line
        // one at 2, home to 0, then End back to 2.
        for (CaretMove move :
             {CaretMove::LineStart, CaretMove::Left, CaretMove::LineStart, CaretMove::LineEnd})
            view->moveCaret(move);
        EXPECT_TRUE(view->deleteBackward());
        EXPECT_EQ(view->text(), "a" + lineBreak + "cd")
            << "Backspace at the end of a line takes its last letter";
    }
}

}  // namespace
