/*
 * Returns the text's UTF-8 bytes by copying the text into a string.
 */
#include "client/toolbox/Data.h"

namespace qb {

std::string toUTF8Data(std::string_view text) {
    return std::string(text);
}

}  // namespace qb
