#pragma once

#include <cstddef>
#include <optional>

namespace qb {

class VornTabBar;

// What a tab bar asks and tells about touched items.
class VornTabBarDelegate {
public:
    virtual ~VornTabBarDelegate() = default;
    // Not answered (nullopt) means yes.
    virtual std::optional<bool> tabBarShouldSelectItemAtIndex(VornTabBar&, std::size_t /*index*/) {
        return std::nullopt;
    }
    virtual void tabBarDidSelectItemAtIndex(VornTabBar&, std::size_t /*index*/) {}
};

}  // namespace qb
