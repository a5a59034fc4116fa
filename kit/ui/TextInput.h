#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "kit/gfx/AttributedString.h"
#include "kit/gfx/Canvas.h"
#include "kit/gfx/Color.h"
#include "kit/gfx/Font.h"

namespace kit {

enum class KeyboardType {
    Default,
    ASCIICapable,
    NumbersAndPunctuation,
    URL,
    NumberPad,
    PhonePad,
    EmailAddress,
    DecimalPad
};
enum class ReturnKeyType { Default, Go, Next, Done, Search, Send, Join, Route };

// How the on-screen keyboard for a text input looks and behaves.
struct TextInputTraits {
    KeyboardType keyboardType = KeyboardType::Default;
    ReturnKeyType returnKeyType = ReturnKeyType::Default;
    bool secureTextEntry = false;
    bool enablesReturnKeyAutomatically = false;
};

// What text inputs share: the look of their text and placeholder, and their keyboard's traits.
class TextAppearance {
public:
    explicit TextAppearance(Font font) : font_(std::move(font)) {}

    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder) { placeholder_ = std::move(placeholder); }
    const Color& placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(const Color& color) { placeholderColor_ = color; }
    const Font& font() const { return font_; }
    void setFont(const Font& font) { font_ = font; }
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color) { textColor_ = color; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }

    TextInputTraits& inputTraits() { return traits_; }
    const TextInputTraits& inputTraits() const { return traits_; }
    KeyboardType keyboardType() const { return traits_.keyboardType; }
    void setKeyboardType(KeyboardType type) { traits_.keyboardType = type; }
    ReturnKeyType returnKeyType() const { return traits_.returnKeyType; }
    void setReturnKeyType(ReturnKeyType type) { traits_.returnKeyType = type; }

protected:
    std::string placeholder_;
    Color placeholderColor_ = Color::white(0.7);
    Font font_;
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    TextInputTraits traits_;
};

// Where an editing key sends the caret: a character back or on, or to the start or end of its line
// (the text between two line breaks).
enum class CaretMove { Left, Right, LineStart, LineEnd };

// A text being edited and its caret, which stands between two characters (an emoji with its
// modifiers, a letter with its accents count as one); positions are in UTF-16 units. Typing replaces
// the empty range at the caret, the delete keys the character before or after it, and the caret
// follows what was put in.
class EditedText {
public:
    const std::string& text() const { return text_; }
    // A text set from code puts the caret at its end.
    void setText(std::string text);
    std::size_t caret() const { return caret_; }
    void placeCaretAtEnd();
    // The text before the caret.
    std::string_view beforeCaret() const;

    TextRange insertion() const { return {caret_, 0}; }
    // The character before or after the caret; empty at the text's start or end.
    TextRange characterBefore() const;
    TextRange characterAfter() const;
    // Replaces `range` of the text; the caret goes to the end of what was put in.
    void replace(TextRange range, std::string_view replacement);
    // Answers whether the caret moved.
    bool moveCaret(CaretMove move);

private:
    std::string text_;
    std::size_t caret_ = 0;
};

std::string replacingRange(std::string_view utf8, TextRange range, std::string_view replacement);

// The caret is a bar in the system's blue, a line high, drawn with its left edge at x but kept
// inside `line` (the box of the line it stands on).
inline constexpr double kCaretWidth = 2;
void drawCaretBar(Canvas& canvas, const Rect& line, double x);
// What a secure entry shows: one dot per user-perceived character, as the delete keys take them.
std::string maskedText(std::string_view utf8);

}  // namespace kit
