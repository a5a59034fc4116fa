#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qb {

// Any text enciphered or deciphered with ZwCrypto under a key text.
std::string enCryptStringWithKey(std::string_view text, std::string_view key);
std::optional<std::string> deCryptStringWithKey(std::string_view text, std::string_view key);

}  // namespace qb
