#pragma once

#include <compare>

namespace kit {

// A row of a sectioned list: the table's and the collection's address of an item.
struct IndexPath {
    int section = 0;
    int row = 0;
    // The defaulted <=> compares its orderings with a literal 0, which the check takes for a pointer.
    // NOLINTNEXTLINE(modernize-use-nullptr): see above
    auto operator<=>(const IndexPath&) const = default;
};

}  // namespace kit
