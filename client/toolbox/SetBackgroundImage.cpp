/*
 * Sets a button's normal and highlighted backgrounds from two images, made resizable with the same
 * cap insets and tiling.
 */
#include "client/toolbox/SetBackgroundImage.h"

namespace qb {

namespace {

const kit::EdgeInsets kCaps{10, 7, 10, 10};

}  // namespace

void setBackgroundSmallImageNor(kit::Button& button, const kit::Image& nor, const kit::Image& smallImagePre) {
    button.setBackgroundImage(nor.resizable(kCaps, kit::ImageResizingMode::Tile), kit::ControlState::Normal);
    button.setBackgroundImage(smallImagePre.resizable(kCaps, kit::ImageResizingMode::Tile),
                              kit::ControlState::Highlighted);
}

}  // namespace qb
