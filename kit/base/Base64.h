#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kit {

// Base64 of `bytes`: standard alphabet, padded, one line.
std::string base64Encoded(std::string_view bytes);
// The bytes of a Base64 text (standard alphabet, padded, without line breaks); none when the
// text is not Base64.
[[nodiscard]] std::optional<std::string> base64Decoded(std::string_view text);

}  // namespace kit
