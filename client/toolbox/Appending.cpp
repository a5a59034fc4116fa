/*
 * Two string_view helpers: joining into a new string, and a substring test in which an empty
 * `other` is always found.
 */
#include "client/toolbox/Appending.h"

namespace qb {

std::string add(std::string_view text, std::string_view other) {
    std::string joined(text);
    joined += other;
    return joined;
}

bool containsOtherString(std::string_view text, std::string_view other) {
    return text.find(other) != std::string_view::npos;
}

}  // namespace qb
