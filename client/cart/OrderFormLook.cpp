/*
 * Makes the order page's shared row pieces: screen-wide white panels with a thin DEDDE2 border,
 * labels built from a hex colour and point size, and a right arrow. Each piece is returned
 * unattached, and the caller positions and adds it.
 */
#include "client/cart/OrderFormLook.h"

#include "client/ui/Color16ToRgb.h"
#include "client/ui/NibProperty.h"
#include "client/ui/PackageImage.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

constexpr double kArrowSize = 14;

}  // namespace

std::shared_ptr<kit::View> OrderFormLook::panel(double height) {
    // The panel starts at the origin; the row cell sets its place and adds it.
    auto panel = std::make_shared<kit::View>(kit::Rect{0, 0, kit::Screen::main().bounds().width(), height});
    panel->setBackgroundColor(kit::Color::whiteColor());
    setBorderWidth(*panel, 0.5);
    setBorderColor(*panel, colorWithHexString("DEDDE2"));
    return panel;
}

std::shared_ptr<kit::Label> OrderFormLook::label(const std::string& text, kit::Rect frame,
                                                 const char* hexColor, double size) {
    auto label = std::make_shared<kit::Label>(frame);
    label->setText(text);
    label->setTextColor(colorWithHexString(hexColor));
    label->setFont(kit::Font::systemFont(size));
    return label;
}

std::shared_ptr<kit::View> OrderFormLook::arrow(double middleY) {
    double width = kit::Screen::main().bounds().width();
    auto arrow = std::make_shared<kit::ImageView>(
        kit::Rect{width - kLeft - kArrowSize, middleY - kArrowSize / 2, kArrowSize, kArrowSize});
    arrow->setImage(packageImage("me_arrow"));
    return arrow;
}

}  // namespace qb
