#pragma once

namespace qb {

class ChooseOneButton;

// Hears which segment of a ChooseOneButton was chosen (0 "Top Rated", 1 "Distance", 2 "Minimum").
// Optional: a delegate that does not override it hears nothing.
class ChooseOneButtonDelegate {
public:
    virtual ~ChooseOneButtonDelegate() = default;
    virtual void chooseOneButton(ChooseOneButton&, int /*index*/) {}
};

}  // namespace qb
