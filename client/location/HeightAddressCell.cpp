/*
 * Builds the address-book row once: a bar with corner radius 5, inset 20 points on each side of
 * the screen width, showing the package background and the title.
 */
#include "client/location/HeightAddressCell.h"

#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "kit/ui/Screen.h"

namespace qb {

HeightAddressCell::HeightAddressCell(std::string reuseIdentifier)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    bar_ = std::make_shared<kit::Button>(kit::Rect{20, 10, kit::Screen::main().bounds().size.width - 40, 40});
    bar_->setBackgroundImage(packageImage("确定按钮背景"));
    bar_->setTitle(kTitle);
    setCornerRadius(*bar_, 5);
    // Touches pass through the bar, so the table selects the row instead.
    bar_->setUserInteractionEnabled(false);
    contentView()->addSubview(bar_);
}

}  // namespace qb
