#pragma once

namespace kit {
class Button;
}

namespace qb {

// Told by the quantity stepper which of its buttons (tag 100 plus, 200 minus) asks for a change.
class AddOrMinViewDelegate {
public:
    virtual ~AddOrMinViewDelegate() = default;
    virtual void editCount(kit::Button& button) = 0;
};

}  // namespace qb
