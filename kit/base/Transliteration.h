#pragma once

#include <string>

namespace kit {

// Runs UTF-8 text through an ICU transform ("Han-Latin; Latin-ASCII", "Any-Lower"...). A transform
// ICU does not know leaves the text as it was.
std::string transliterate(const std::string& text, const std::string& transformId);

}  // namespace kit
