#pragma once

#include <cstddef>

namespace qb {

class VornTabBar;

// The login gate of the tab shell: tabs 2, 3 and 4 (cart, favourite shops, me) only when logged
// in. A refused tab posts LoginNeeded and answers false; any other index passes.
bool vs_checkVlaidLoginWith(VornTabBar& bar, std::size_t index);

}  // namespace qb
