#pragma once

#include <string>
#include <string_view>

#include "kit/gfx/AttributedString.h"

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

// Edits as the keyboard makes them, with the caret at the end of the text.
TextRange insertionRange(std::string_view utf8);
// The last user-perceived character (an emoji with its modifiers, a letter with its accents).
TextRange lastCharacterRange(std::string_view utf8);
std::string replacingRange(std::string_view utf8, TextRange range, std::string_view replacement);
// What a secure entry shows: one dot per character.
std::string maskedText(std::string_view utf8);

}  // namespace kit
