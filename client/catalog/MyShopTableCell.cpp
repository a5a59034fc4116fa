/*
 * Builds and lays out one favourite-shop card. The constructor creates every subview once and adds
 * it to the content view. layoutWithModel fills the subviews from a record and asks for layout.
 * layoutSubviews then places them from the content size and the screen-size spacing, measuring the
 * distance first because the pin and the name depend on where it ends up.
 */
#include "client/catalog/MyShopTableCell.h"

#include <optional>

#include "client/ui/Adaptation.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/PackageImage.h"
#include "client/ui/PlainLabel.h"
#include "client/ui/SetRect.h"
#include "client/ui/SmallScreen.h"
#include "kit/base/Format.h"
#include "kit/ui/RemoteImage.h"

namespace qb {

namespace {

constexpr double kDistanceY = 18;
constexpr double kShopLineHeight = 20;
constexpr double kRightRoom = 10;
const kit::Color kLineColor = kit::Color::rgb255(90, 90, 90);

// Picture, badge and name sit closer together on the small screens.
struct Spacing {
    double pictureX, pictureScale, badgeGap, nameGap;
};

Spacing spacing() {
    // The small-screen set puts the picture at x 5 at 66% of the card height. The other set puts
    // it at x 15 at 70%, with wider gaps after the picture and the badge.
    return isSmallScreen() ? Spacing{5, 0.66, 5, 5} : Spacing{15, 0.7, 10, 8};
}

struct ShopBadge {
    const char* text;
    const char* color;
};

// Maps shop_isvip to the badge's text and hex background. Only 1, 2 and MyShopModel::kPickUpPoint
// have a badge, so the pick-up kind shares its value with isPickUpPoint.
std::optional<ShopBadge> shopBadgeOf(long long kind) {
    switch (kind) {
        case 1:
            return ShopBadge{"VIP店铺", "f8352f"};
        case 2:
            return ShopBadge{"普通店铺", "659a66"};
        case MyShopModel::kPickUpPoint:
            return ShopBadge{"代售点", "9acc99"};
        default:
            return std::nullopt;
    }
}

}  // namespace

MyShopTableCell::MyShopTableCell(const std::string& reuseIdentifier)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, reuseIdentifier) {
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(kit::Color::whiteColor());
    // Created here rather than in layout, so each reused cell keeps one set of subviews and
    // layoutWithModel only changes their content.
    picture_ = std::make_shared<kit::ImageView>();
    setCornerRadius(*picture_, 6);
    picture_->setClipsToBounds(true);
    picture_->setContentMode(kit::ContentMode::ScaleAspectFit);
    picture_->setBackgroundColor(colorWithHexString("f2f2f2"));
    badge_ = std::make_shared<kit::Label>();
    badge_->setFont(fontWithSizeAdaptation(12));
    badge_->setTextColor(kit::Color::whiteColor());
    badge_->setTextAlignment(kit::TextAlignment::Center);
    setCornerRadius(*badge_, 10);
    badge_->setClipsToBounds(true);
    nameLabel_ = plainLabel(14, kit::Color::rgb255(50, 50, 50));
    distanceLabel_ = plainLabel(13, kit::Color::rgb255(192, 28, 35));
    pin_ = std::make_shared<kit::ImageView>(packageImage("location_red"));
    phoneLabel_ = plainLabel(13, kLineColor);
    hoursLabel_ = plainLabel(13, kLineColor);
    separator_ = std::make_shared<kit::View>();
    separator_->setBackgroundColor(kit::Color::rgb255(237, 237, 237));
    // The order they are added is the drawing order, so the separator is added last and is drawn
    // above the others.
    for (const auto& view : std::initializer_list<std::shared_ptr<kit::View>>{
             picture_, badge_, nameLabel_, distanceLabel_, pin_, phoneLabel_, hoursLabel_, separator_})
        contentView()->addSubview(view);
}

void MyShopTableCell::layoutWithModel(const std::shared_ptr<MyShopModel>& model) {
    kit::RemoteImage::setImage(picture_, model->shop_avatar);
    // A kind the row does not know leaves the badge as it was.
    if (auto badge = shopBadgeOf(model->shop_isvip)) {
        badge_->setText(badge->text);
        badge_->setBackgroundColor(colorWithHexString(badge->color));
    }
    nameLabel_->setText(model->shop_name);
    // The distance text changes the label's fitted width, and layoutSubviews derives the pin and
    // the name width from that width.
    distanceLabel_->setText(model->distance);
    phoneLabel_->setText(kit::format("联系电话: %@  %@", model->shop_orderphone1, model->shop_orderphone2));
    hoursLabel_->setText(kit::format("正常营业: %@", model->shop_opentime));

    // The frames depend on the new texts, so they are computed again on the next layout pass
    // instead of here.
    setNeedsLayout();
}

void MyShopTableCell::layoutSubviews() {
    kit::TableViewCell::layoutSubviews();
    auto card = contentView()->bounds();
    double h = card.height(), w = card.width();
    auto space = spacing();
    // With a content height of 100 on a normal screen, side is 70, so the picture is at x 15, y
    // 15, 70 by 70.
    double side = space.pictureScale * h;
    picture_->setFrame({space.pictureX, (h - side) / 2, side, side});
    // Measured first: the pin sits 18 to the left of the distance label's x, and the name's width
    // ends 8 before the pin.
    double distanceWidth = distanceLabel_->sizeThatFits({}).width;
    distanceLabel_->setFrame({w - kRightRoom - distanceWidth, kDistanceY, distanceWidth, kShopLineHeight});
    pin_->setFrame({distanceLabel_->frame().x() - 18, kDistanceY + 2.5, 10, 13});
    // On that normal card, the badge starts at 15 + 70 + 10 = 95 and ends at 155, so the name
    // starts at 163.
    badge_->setFrame({picture_->frame().maxX() + space.badgeGap, kDistanceY, 60, kShopLineHeight});
    double nameX = badge_->frame().maxX() + space.nameGap;
    nameLabel_->setFrame({nameX, kDistanceY, pin_->frame().x() - space.nameGap - nameX, kShopLineHeight});
    double left = badge_->frame().x();
    // The phone line starts 10 below the name line (18 + 20 + 10 = 48), and the hours line follows
    // at 68. Both are aligned with the badge.
    phoneLabel_->setFrame({left, nameLabel_->frame().maxY() + 10, w - left, kShopLineHeight});
    hoursLabel_->setFrame({left, phoneLabel_->frame().maxY(), w - left, kShopLineHeight});
    // At 40% of the height, a 100-high card puts the line at 40, between the name line ending at
    // 38 and the phone line at 48.
    separator_->setFrame({left, 0.4 * h, w - left, 0.5});
}

}  // namespace qb
