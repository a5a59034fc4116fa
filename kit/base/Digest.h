#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// `bytes` as lower-case hexadecimal digits, two a byte.
std::string hexText(std::span<const unsigned char> bytes);

// The MD5 digest of `bytes` as 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view bytes);
// The SHA-256 digest of `bytes`: its 32 bytes, or as 64 lower-case hexadecimal digits.
std::vector<unsigned char> sha256(std::string_view bytes);
std::string sha256Hex(std::string_view bytes);

}  // namespace kit
