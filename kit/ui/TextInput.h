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

// Edits as the keyboard makes them, with the caret at the end of the text.
TextRange insertionRange(std::string_view utf8);
// The last user-perceived character (an emoji with its modifiers, a letter with its accents).
TextRange lastCharacterRange(std::string_view utf8);
std::string replacingRange(std::string_view utf8, TextRange range, std::string_view replacement);
// What a secure entry shows: one dot per character.
std::string maskedText(std::string_view utf8);

}  // namespace kit
