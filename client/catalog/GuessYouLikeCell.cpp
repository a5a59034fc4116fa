/*
 * Lays out one guess-you-like row once, in the constructor, from the screen width. loadData then
 * fills it from a shop: a badge chosen by the shop's kind, the picture, the name, the distance
 * from the user's last fix and the delivery terms. The shop stays in model_ so the table's owner
 * can read it back.
 */
#include "client/catalog/GuessYouLikeCell.h"

#include <cmath>

#include "client/data/User.h"
#include "client/ui/Atrribute.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/NibProperty.h"
#include "client/ui/SetRect.h"
#include "kit/base/Format.h"
#include "kit/ui/RemoteImage.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

struct Badge {
    const char* text;
    const char* color;
};

// Only the VIP and ordinary kinds have their own badge; every other kind value gets the third one.
Badge badgeOf(long long kind) {
    if (kind == ShopModel::kVipShop) return {"VIP网店", "f8352f"};
    if (kind == ShopModel::kOrdinaryShop) return {"普通店铺", "659a66"};
    return {"代售点", "9acc99"};
}

std::shared_ptr<kit::Label> greyLabel(const kit::Rect& frame) {
    auto label = std::make_shared<kit::Label>(frame);
    label->setFont(kit::Font::systemFont(12));
    label->setTextColor(colorWithHexString("9A9A9A"));
    return label;
}

}  // namespace

GuessYouLikeCell::GuessYouLikeCell(const std::string& reuseIdentifier)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, reuseIdentifier) {
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    double width = kit::Screen::main().bounds().width();
    // The picture spans x 15 to 115 and y 10 to 90. The badge starts 5 points after it, and the
    // name 5 points after the badge.
    picture_ = std::make_shared<kit::ImageView>(kit::Rect(15, 10, 100, 80));
    picture_->setContentMode(kit::ContentMode::ScaleAspectFill);
    setCornerRadius(*picture_, 5);
    setBorderWidth(*picture_, 1);
    setBorderColor(*picture_, colorWithHexString("ededed"));
    isVipLabel_ = std::make_shared<kit::Label>(kit::Rect(picture_->frame().maxX() + 5, 17, 60, 20));
    isVipLabel_->setFont(kit::Font::systemFont(12));
    isVipLabel_->setTextColor(kit::Color::whiteColor());
    isVipLabel_->setTextAlignment(kit::TextAlignment::Center);
    setCornerRadius(*isVipLabel_, 10);
    shopNameLabel_ =
        std::make_shared<kit::Label>(kit::Rect(isVipLabel_->frame().maxX() + 5, 15, width - 240, 20));
    shopNameLabel_->setFont(kit::Font::systemFont(14));
    disLabel_ = greyLabel({width - 100, 10, 80, 30});
    disLabel_->setTextAlignment(kit::TextAlignment::Right);
    // Starts 50 points above the picture's bottom (y 40) and is 50 tall, so the two lines of terms
    // end level with the picture.
    priceLabel_ = greyLabel({isVipLabel_->frame().x(), picture_->frame().maxY() - 50, 300, 50});
    priceLabel_->setNumberOfLines(0);
    for (const auto& view : std::initializer_list<std::shared_ptr<kit::View>>{
             picture_, isVipLabel_, shopNameLabel_, disLabel_, priceLabel_})
        contentView()->addSubview(view);
}

std::string GuessYouLikeCell::distanceText(double metres) {
    // Truncates to whole metres first. Up to 1000 it prints metres, e.g. 999.7 gives "999m". Above
    // that, 100 is added when the part past the hundreds exceeds 50. So 1980 becomes 2080 and
    // prints "2.1km", while 1540 stays as it is and prints "1.5km".
    int m = int(metres);
    if (m <= 1000) return kit::format("%dm", m);
    if (m % 100 > 50) m += 100;
    return kit::format("%.1fkm", m / 1000.0);
}

void GuessYouLikeCell::loadData(const std::shared_ptr<ShopModel>& shop) {
    model_ = shop;
    auto badge = badgeOf(shop->kind());
    isVipLabel_->setText(badge.text);
    isVipLabel_->setBackgroundColor(colorWithHexString(badge.color));
    kit::RemoteImage::setImage(picture_, shop->shop_avatar);
    shopNameLabel_->setText(shop->shop_name);
    const auto& location = User::shareInstance().location();
    // Without a fix the distance is 0 and the row shows "0m".
    double metres = location ? location->coordinate.distanceTo({shop->latitude(), shop->longitude()}) : 0;
    disLabel_->setText(distanceText(metres));
    // The line break splits the minimum order and the delivery fee over two lines, which
    // setNumberOfLines(0) allows.
    priceLabel_->setText("满" + shop->shop_updeliverfee + "元起送\n配送费" + shop->shop_deliverfee + "元");

    setDistaceOfLine(*priceLabel_, 10);
}

}  // namespace qb
