#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qb {

// Every byte of the UTF-8 text for which `keep` answers false becomes "%XX" (upper-case hex).
std::string percentEncoded(std::string_view text, const std::function<bool(unsigned char)>& keep);

// The text percent-encoded for a URL. From system version 9 on every byte but the control
// characters is encoded, letters and digits too; before it, the characters a URL allows stay.
std::string toNetUTF8String(std::string_view text);

// The text with what a URL may not carry percent-encoded: letters, digits and the URL's marks
// stay, so a whole address keeps its structure while its spaces and non-ASCII text are escaped.
std::string urlEscaped(std::string_view text);

}  // namespace qb
