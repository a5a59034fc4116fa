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

}  // namespace qb
