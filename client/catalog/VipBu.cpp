/*
 * Styles a pill-shaped button and colours its border and title together through setTint, grey at
 * first and then green or dark grey as setIsHight changes.
 */
#include "client/catalog/VipBu.h"

#include "client/ui/Color16ToRgb.h"
#include "client/ui/NibProperty.h"
#include "client/ui/SetRect.h"

namespace qb {

VipBu::VipBu(const kit::Rect& frame) : kit::Button(frame) {
    // The radius is half the height, so a 30-high button gets 15 and rounded ends.
    setCornerRadius(*this, frame.height() / 2);
    setBorderWidth(*this, 1);
    setTitleFont(kit::Font::systemFont(13));
    setTint(colorWithHexString("9A9A9A"));
}

void VipBu::setIsHight(bool isHight) {
    isHight_ = isHight;
    setTint(colorWithHexString(isHight ? "39ac69" : "666666"));
}

void VipBu::setTint(const kit::Color& color) {
    setBorderColor(*this, color);
    setTitleColor(color);
}

}  // namespace qb
