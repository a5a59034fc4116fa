#pragma once

#include <compare>

namespace kit {

// A row of a sectioned list: the table's and the collection's address of an item.
struct IndexPath {
    int section = 0;
    int row = 0;
    auto operator<=>(const IndexPath&) const = default;
};

}  // namespace kit
