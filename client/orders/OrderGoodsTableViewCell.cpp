/*
 * Builds one goods row: a white card, a marker image, a bordered picture, a two-line name, a red
 * price and a grey count near the right edge. The constructor sets fixed frames from the screen
 * width. setLayoutWithModel fills the texts and the image, and switches the card colour and the
 * marker between gift and regular lines.
 */
#include "client/orders/OrderGoodsTableViewCell.h"

#include "client/cart/CartLook.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/NibProperty.h"
#include "client/ui/PackageImage.h"
#include "client/ui/PlainLabel.h"
#include "client/ui/SetRect.h"
#include "client/ui/WxHxD.h"
#include "kit/ui/RemoteImage.h"

namespace qb {

namespace {

constexpr double kPictureX = 50;
constexpr double kNameX = kPictureX + 90;
constexpr double kNameY = 15;
constexpr double kNameInset = 170;
constexpr double kNameHeight = 50;

}  // namespace

OrderGoodsTableViewCell::OrderGoodsTableViewCell(const std::string& reuseIdentifier)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, reuseIdentifier) {
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(kit::Color::clear());
    double w = WxHxD::screenWidth();
    // The card starts one point down and is 99 high, so one point of clear background separates
    // adjacent rows.
    card_ = std::make_shared<kit::View>(kit::Rect(0, 1, w, kRowHeight - 1));
    card_->setBackgroundColor(kit::Color::whiteColor());
    contentView()->addSubview(card_);

    marker_ = std::make_shared<kit::ImageView>(kit::Rect(10, 30, 40, 40));
    marker_->setUserInteractionEnabled(false);
    contentView()->addSubview(marker_);

    picture_ = std::make_shared<kit::ImageView>(kit::Rect(kPictureX, 15, 70, 70));
    setCornerRadius(*picture_, 5);
    setBorderWidth(*picture_, 0.5);
    setBorderColor(*picture_, colorWithHexString("d8d8d8"));
    picture_->setContentMode(kit::ContentMode::ScaleAspectFit);
    contentView()->addSubview(picture_);

    nameLabel_ = plainLabel(nameFrame(), 14, colorWithHexString("000000"));
    nameLabel_->setNumberOfLines(2);
    contentView()->addSubview(nameLabel_);

    priceLabel_ = plainLabel({kNameX, 60, 100, 30}, 16, kit::Color::red());
    contentView()->addSubview(priceLabel_);

    countLabel_ = plainLabel({0, 0, 50, 30}, 16, colorWithHexString("9A9A9A"));
    // The count is centred 55 points from the right edge at y 70, level with the price row.
    qb::setCenter(*countLabel_, {w - 55, 70});
    contentView()->addSubview(countLabel_);
}

kit::Rect OrderGoodsTableViewCell::nameFrame() const {
    return {kNameX, kNameY, WxHxD::screenWidth() - kNameInset, kNameHeight};
}

void OrderGoodsTableViewCell::setLayoutWithModel(const OrderGoodsModel& line) {
    // The frame is reset before sizeToFit, because a reused cell still holds the size fitted to
    // its previous line's name.
    nameLabel_->setFrame(nameFrame());
    countLabel_->setText("x" + line.count.text);
    // The packaged default image serves as the placeholder for the remote picture.
    kit::RemoteImage::setImage(picture_, line.goods_pic, packageImage("默认图片"));
    nameLabel_->setText(line.nameText());
    priceLabel_->setText("￥" + line.price.text);
    nameLabel_->sizeToFit();
    bool gift = line.isGift();
    card_->setBackgroundColor(gift ? CartLook::giftPanel() : kit::Color::whiteColor());
    // Gift lines get the "z" marker image and all other lines get "g", matching the card colour
    // chosen above.
    marker_->setImage(packageImage(gift ? "z" : "g"));
}

}  // namespace qb
