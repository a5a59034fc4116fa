/*
 * Keeps a round choice button's picture in step with its chosen flag; every button starts
 * unchosen.
 */
#include "client/cart/SelectBu.h"

#include "client/ui/PackageImage.h"

namespace qb {

SelectBu::SelectBu(const kit::Rect& frame) : kit::Button(frame) {
    sethight(false);
}

void SelectBu::sethight(bool chosen) {
    chosen_ = chosen;
    auto image = packageImage(chosen ? kChosenImage : kNotChosenImage);
    // Both states get the same picture, so a press shows no other look.
    setImage(image, kit::ControlState::Normal);
    setImage(image, kit::ControlState::Highlighted);
}

}  // namespace qb
