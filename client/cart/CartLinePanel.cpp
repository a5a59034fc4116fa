/*
 * Lays out one cart line: marker, picture, two-line name, price, an optional activity badge and
 * the quantity stepper, all placed in the constructor from the given width. show fills them from a
 * ShopCarGoodModel. placeBadge then shrinks the name to its text and hangs the badge under it,
 * which is why show first restores the name's full frame.
 */
#include "client/cart/CartLinePanel.h"

#include <algorithm>

#include "client/cart/CartLook.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/NibProperty.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "kit/ui/RemoteImage.h"

namespace qb {

namespace {

constexpr double kPictureLeft = 25;
constexpr double kPicture = 70;
// Text starts at 105: picture left 25, picture 70, gap 10.
constexpr double kTextLeft = kPictureLeft + kPicture + 10;
// The name and the stepper leave this much of the width to the rest.
constexpr double kNameInset = 170;
constexpr double kNameTop = 12;
constexpr double kNameHeight = 36;
constexpr double kPriceTop = 68;
constexpr double kBadgeHeight = 15;
constexpr double kBadgeGap = 3;

}  // namespace

CartLinePanel::CartLinePanel(const kit::Rect& frame, const char* marker) : kit::View(frame) {
    double w = frame.size.width;
    // A 16-point square at x 4, centred vertically on kHeight.
    marker_ = std::make_shared<kit::ImageView>(kit::Rect(4, (kHeight - 16) / 2, 16, 16));
    marker_->setImage(packageImage(marker));
    addSubview(marker_);

    picture_ = std::make_shared<kit::ImageView>(
        kit::Rect(kPictureLeft, (kHeight - kPicture) / 2, kPicture, kPicture));
    setCornerRadius(*picture_, 4);
    setBorderWidth(*picture_, 0.5);
    setBorderColor(*picture_, colorWithHexString("d8d8d8"));
    addSubview(picture_);

    // Example: a panel 375 wide gives a name 205 wide.
    nameLabel_ = std::make_shared<kit::Label>(kit::Rect(kTextLeft, kNameTop, w - kNameInset, kNameHeight));
    nameLabel_->setFont(kit::Font::systemFont(14));
    nameLabel_->setNumberOfLines(2);
    addSubview(nameLabel_);

    priceLabel_ = std::make_shared<kit::Label>(kit::Rect(kTextLeft, kPriceTop, w - kNameInset, 20));
    priceLabel_->setFont(kit::Font::systemFont(15));
    priceLabel_->setTextColor(CartLook::red());
    addSubview(priceLabel_);

    // Starts zero wide; placeBadge sizes it.
    actLabel_ = std::make_shared<kit::Label>(kit::Rect(kTextLeft, kNameTop + kNameHeight, 0, kBadgeHeight));
    actLabel_->setFont(kit::Font::systemFont(10));
    actLabel_->setTextColor(kit::Color::whiteColor());
    actLabel_->setTextAlignment(kit::TextAlignment::Center);
    actLabel_->setBackgroundColor(colorWithHexString("ff3146"));
    setCornerRadius(*actLabel_, 3);
    addSubview(actLabel_);

    // The stepper sits 10 from the right edge, centred vertically.
    addview_ = std::make_shared<AddOrMinView>(kit::Rect(w - AddOrMinView::kWidth - 10,
                                                        (kHeight - AddOrMinView::kHeight) / 2,
                                                        AddOrMinView::kWidth, AddOrMinView::kHeight));
    addSubview(addview_);
}

void CartLinePanel::show(const ShopCarGoodModel& line) {
    // Restores the full name height that the last placeBadge may have shrunk.
    nameLabel_->setFrame({kTextLeft, kNameTop, width(*this) - kNameInset, kNameHeight});
    addview_->setNum(line.count.text);
    kit::RemoteImage::setImage(picture_, line.goods_pic, packageImage("默认图片"));
    nameLabel_->setText(line.nameText());
    priceLabel_->setText("￥" + line.price.text);
    placeBadge(line);
}

// The name takes the height of its text (two lines at most); the badge sits right under it.
void CartLinePanel::placeBadge(const ShopCarGoodModel& line) {
    auto fitted = nameLabel_->sizeThatFits({width(*nameLabel_), kNameHeight});
    // Capped at 36, so longer text stays at two lines.
    setHeight(*nameLabel_, std::min(fitted.height, kNameHeight));
    // An empty activity name hides the badge and leaves its frame as it was.
    actLabel_->setHidden(line.act_name.text.empty());
    if (actLabel_->isHidden()) return;
    // A space on each side widens the fitted badge beyond its text.
    actLabel_->setText(" " + line.act_name.text + " ");
    auto badge = actLabel_->sizeThatFits({width(*this), kBadgeHeight});
    // Example: a fitted name height of 17 puts the badge at 12 + 17 + 3 = 32.
    actLabel_->setFrame({kTextLeft, bottom(*nameLabel_) + kBadgeGap, badge.width, kBadgeHeight});
}

}  // namespace qb
