/*
 * Builds the menu row once in the constructor and places its parts in layoutSubviews. The white
 * band starts 14 below the row's top, so the grey cell background shows as the gap above it. The
 * icon, title and arrow sit inside the band. Icon and title are changed for each row through
 * setIcon and setTitle.
 */
#include "client/account/UserCenterCell.h"

#include "client/ui/PackageImage.h"

namespace qb {

namespace {

const kit::Color kGapGrey = kit::Color::rgb255(237, 237, 237);
constexpr double kIconSide = 24;

}  // namespace

UserCenterCell::UserCenterCell() {
    setBackgroundColor(kGapGrey);
    contentView()->setBackgroundColor(kGapGrey);
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    whiteView_ = std::make_shared<kit::View>();
    whiteView_->setBackgroundColor(kit::Color::whiteColor());
    headImage_ = std::make_shared<kit::ImageView>();
    titleLabel_ = std::make_shared<kit::Label>();
    titleLabel_->setFont(kit::Font::systemFont(15));
    arrowImage_ = std::make_shared<kit::ImageView>(packageImage("me_arrow"));
    whiteView_->addSubview(headImage_);
    whiteView_->addSubview(titleLabel_);
    whiteView_->addSubview(arrowImage_);
    contentView()->addSubview(whiteView_);
}

void UserCenterCell::layoutSubviews() {
    kit::TableViewCell::layoutSubviews();
    double width = bounds().width();
    double bandHeight = bounds().height() - kGapHeight;
    whiteView_->setFrame({0, kGapHeight, width, bandHeight});
    headImage_->setFrame({15, 11.5, kIconSide, kIconSide});
    // The title is centred vertically in the band. A 60 row gives a 46 band and a title at y 13.
    titleLabel_->setFrame({45, (bandHeight - 20) / 2, 150, 20});
    // The arrow sits 34 from the right edge and is 24 wide, leaving 10 to spare.
    arrowImage_->setFrame({width - 34, 11, kIconSide, kIconSide});
}

}  // namespace qb
