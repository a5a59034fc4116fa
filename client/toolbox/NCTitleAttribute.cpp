/*
 * Turns the optional colour, font and shadow into navigation title attributes.
 */
#include "client/toolbox/NCTitleAttribute.h"

namespace qb {

kit::TitleTextAttributes NCTitleAttribute::transformToDictionary() const {
    kit::TitleTextAttributes attributes;
    attributes.color = titleColor.value_or(kit::Color::black());
    attributes.font = titleFont;
    // An offset such as (2, 0) moves only across, so it sets no shadow.
    if (shadowOffset.width != 0 && shadowOffset.height != 0)
        attributes.shadow = kit::Shadow{shadowColor, shadowOffset, 0};
    return attributes;
}

}  // namespace qb
