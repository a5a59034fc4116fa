#pragma once

#include "kit/ui/Button.h"

namespace qb {

// A round choice button of the delivery and payment chooser: a ring, filled while chosen.
class SelectBu : public kit::Button {
public:
    static constexpr const char* kChosenImage = "xunzhong";
    static constexpr const char* kNotChosenImage = "weixuanzhong";

    explicit SelectBu(const kit::Rect& frame);

    // Shows the button chosen or not, in the normal and the highlighted state.
    void sethight(bool chosen);
    bool isChosen() const { return chosen_; }

private:
    bool chosen_ = false;
};

}  // namespace qb
