#pragma once

#include <string>
#include <string_view>

namespace qb {

// Bytes as hexadecimal text and back. Bytes are held in a std::string, as everywhere in the client.

// Upper-case hexadecimal, two digits per byte ("0AFF"); empty for no bytes.
std::string transformToVisibleString(std::string_view bytes);
// Hexadecimal text (either case) read two digits per byte, high half first; a last unpaired digit
// is dropped and a character that is not a hexadecimal digit counts 0.
std::string transformToBinaryData(std::string_view text);

}  // namespace qb
