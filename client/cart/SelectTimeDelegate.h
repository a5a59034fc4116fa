#pragma once

#include <string>

namespace qb {

class SelectTimeCell;

// Told by a slot row when one of its slots is tapped.
class SelectTimeDelegate {
public:
    virtual ~SelectTimeDelegate() = default;
    virtual void selectTime(const std::string& slot, SelectTimeCell& cell) = 0;
};

}  // namespace qb
