/*
 * Builds and fills one row of a shop list. The constructor lays out a white card whose frames all
 * derive from the screen width; loadData then writes a ShopModel into those views, places the
 * distance, and switches to the pick-up layout when the kind asks for it. Taps on either facts
 * label go through tapEvent to a phone prompt, and the navigate button goes through location to
 * the delegate. Each loadData first clears the address and remark and hides the button, so a
 * reused row keeps nothing of its previous shop.
 */
#include "client/catalog/ShopListCell.h"

#include "client/core/PhoneAlert.h"
#include "client/ui/Atrribute.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/NibProperty.h"
#include "client/ui/PackageImage.h"
#include "client/ui/PlainLabel.h"
#include "client/ui/SetRect.h"
#include "client/ui/WxHxD.h"
#include "kit/base/Format.h"
#include "kit/ui/RemoteImage.h"

namespace qb {

namespace {

// kCardTop plus kCardHeight is 115, the header's kRowHeight, so the card fills the row below a
// 10-point gap.
constexpr double kCardTop = 10;
constexpr double kCardHeight = 105;
constexpr double kDistanceRightMargin = 10;
constexpr double kPinGap = 26;
constexpr const char* kFactsColor = "666666";
constexpr const char* kGreen = "#39AC69";

struct Badge {
    const char* text;
    const char* color;
};

// Any other code, including 0 when shop_isvip was missing, gets the pick-up point badge.
Badge badgeOf(long long kind) {
    if (kind == ShopModel::kVipShop) return {"VIP店铺", "f8352f"};
    if (kind == ShopModel::kOrdinaryShop) return {"普通店铺", "659a66"};
    return {"代售点", "9acc99"};
}

void setLines(kit::Label& label, const std::string& text, double lineSpacing) {
    label.setText(text);
    setDistaceOfLine(label, lineSpacing);
}

}  // namespace

ShopListCell::ShopListCell(const std::string& reuseIdentifier)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, reuseIdentifier) {
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setClipsToBounds(true);
    setBackgroundColor(kit::Color::clear());
    contentView()->setBackgroundColor(kit::Color::clear());
    buildCard();
}

void ShopListCell::buildCard() {
    double w = WxHxD::screenWidth();
    card_ = std::make_shared<kit::View>(kit::Rect(0, kCardTop, w, kCardHeight));
    card_->setBackgroundColor(kit::Color::whiteColor());
    contentView()->addSubview(card_);

    iconView_ = std::make_shared<kit::ImageView>(kit::Rect(10, 10, 60, 60));
    iconView_->setContentMode(kit::ContentMode::ScaleAspectFit);
    setCornerRadius(*iconView_, 5);
    setBorderWidth(*iconView_, 1);
    setBorderColor(*iconView_, colorWithHexString("ededed"));
    // The text column starts 15 points right of the 60-wide icon at x 10, which puts it at x 85.
    double left = iconView_->frame().maxX() + 15;
    isVipLabel_ = plainLabel({left, 10, 50, 20}, 12, kit::Color::whiteColor());
    isVipLabel_->setTextAlignment(kit::TextAlignment::Center);
    setCornerRadius(*isVipLabel_, 10);
    shopNameLabel_ =
        plainLabel({isVipLabel_->frame().maxX() + 5, 10, w - 200, 25}, 14, colorWithHexString("333333"));
    // The two facts columns share the screen width less 120, with the left one 20 wider. On a
    // 375-wide screen: factsWidth is 127.5, the left column is 147.5 wide at x 85, and the right
    // column is 127.5 wide at x 237.5.
    double factsWidth = (w - 120) / 2;
    shopInforLabel_ = factsLabel({left, 30, factsWidth + 20, 60});
    rightInfoLabel_ = factsLabel({shopInforLabel_->frame().maxX() + 5, 30, factsWidth, 60});
    // tapEvent reads this tag to tell the right column from the left.
    rightInfoLabel_->setTag(kRightInfoTag);
    distabceLabel_ = plainLabel({w - 120, 15, 110, 25}, 12, kit::Color::rgb255(203, 66, 54));
    distabceLabel_->setTextAlignment(kit::TextAlignment::Right);
    imageView_ = std::make_shared<kit::ImageView>(packageImage("定位"));
    // This is only a starting position: placeDistance moves the pin beside the fitted distance
    // text on every load.
    imageView_->setFrame({w - 146, 18, 16, 20});
    imageView_->setContentMode(kit::ContentMode::ScaleAspectFit);
    qiSOngLabel_ = plainLabel({w - 70, 80, 60, 20}, 10, colorWithHexString(kGreen));
    qiSOngLabel_->setText("50元起送");
    remakeLabel_ =
        plainLabel({left, shopInforLabel_->frame().maxY() - 10, 200, 20}, 10, colorWithHexString(kGreen));
    addressLabel_ = plainLabel({left, 65, w - 150, 20}, 9, colorWithHexString(kFactsColor));
    locationBu_ = std::make_shared<kit::Button>(kit::Rect(w - 50, 60, 40, 40));
    locationBu_->setImage(packageImage("导航"));
    // It stays hidden unless fillPickUpPoint shows it for a pick-up point.
    locationBu_->setHidden(true);
    // The row owns the button and the labels, so their actions never outlive it.
    locationBu_->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { location(); });
    for (const auto& view : std::initializer_list<std::shared_ptr<kit::View>>{
             iconView_, isVipLabel_, shopNameLabel_, shopInforLabel_, rightInfoLabel_, distabceLabel_,
             imageView_, qiSOngLabel_, remakeLabel_, addressLabel_, locationBu_})
        card_->addSubview(view);
}

std::shared_ptr<kit::Label> ShopListCell::factsLabel(const kit::Rect& frame) {
    auto facts = plainLabel(frame, 9, colorWithHexString(kFactsColor));
    facts->setNumberOfLines(0);
    facts->setUserInteractionEnabled(true);
    // Capturing the shared pointer would make the label own itself through its recognizer. The raw
    // pointer stays valid for as long as the card holds the label.
    kit::Label* tapped = facts.get();
    facts->addGestureRecognizer(
        std::make_shared<kit::TapGestureRecognizer>([this, tapped](auto&) { tapEvent(*tapped); }));
    return facts;
}

// Up to 1000 m the answer's own text is shown, not the number. Beyond that the metres are bumped
// by 100 when the remainder past the hundreds exceeds 50, then printed in km with one decimal. For
// example, 1234 has remainder 34, so it prints "1.2km"; 1260 has remainder 60, becomes 1360, and
// prints "1.4km".
std::string ShopListCell::distanceText(const Shown<long long>& distance) {
    long long m = distance.value;
    if (m <= 1000) return distance.text + "m";
    // Rounded up in double: near the largest metres there are, adding to `m` would overflow.
    double rounded = double(m) + (m % 100 > 50 ? 100 : 0);
    return kit::format("%.1fkm", rounded / 1000);
}

void ShopListCell::loadData(const std::shared_ptr<ShopModel>& shop) {
    // tapEvent, location, placeDistance and fillPickUpPoint all read this stored model instead of
    // a parameter.
    shopModel_ = shop;
    addressLabel_->setText("");
    remakeLabel_->setText("");
    auto badge = badgeOf(shop->kind());
    isVipLabel_->setText(badge.text);
    isVipLabel_->setBackgroundColor(colorWithHexString(badge.color));
    kit::RemoteImage::setImage(iconView_, shop->shop_avatar);
    shopNameLabel_->setText(shop->shop_name);
    setLines(*shopInforLabel_,
             kit::format("联系电话:%@\n正常营业:%@\n已售%@", shop->shop_orderphone1.text, shop->shop_opentime,
                         shop->shop_totalordercount),
             2);
    rightInfoLabel_->setText(kit::format("%@\n配送时间 %@\n配送费 %@", shop->shop_orderphone2.text,
                                         shop->shop_delivertime, shop->shop_deliverfee));
    // This runs after the facts are set. Its position depends only on the distance text.
    placeDistance();
    qiSOngLabel_->setText(kit::format("%@元起送", shop->shop_updeliverfee));
    // The button is hidden here again because a reused row may still show it for an earlier
    // pick-up point.
    locationBu_->setHidden(true);
    if (shop->isPickUpPoint()) fillPickUpPoint();
    // The right column is spaced last because fillPickUpPoint may have replaced its text after the
    // earlier setText.
    setDistaceOfLine(*rightInfoLabel_, 2);
}

void ShopListCell::placeDistance() {
    // The full slot is restored before sizeToFit, so each shop's text is fitted from the same
    // starting frame rather than the previous shop's size. The label is then pinned 10 from the
    // right edge, with the pin 26 points left of it.
    distabceLabel_->setFrame({WxHxD::screenWidth() - 120, 15, 110, 25});
    distabceLabel_->setText(distanceText(shopModel_->distance));
    distabceLabel_->sizeToFit();
    setRight(*distabceLabel_, WxHxD::screenWidth() - kDistanceRightMargin);
    setX(*imageView_, distabceLabel_->frame().x() - kPinGap);
}

void ShopListCell::fillPickUpPoint() {
    addressLabel_->setText(kit::format("地址 %@", shopModel_->shop_address));
    // A pick-up point has an empty third line where sales would go, and uses wider spacing (3)
    // than the ordinary layout (2).
    setLines(*shopInforLabel_,
             kit::format("联系电话:%@\n正常营业:%@\n%@", shopModel_->shop_orderphone1.text,
                         shopModel_->shop_opentime, ""),
             3);
    // Only the second phone is left in the right column; the delivery time and fee lines become
    // empty.
    rightInfoLabel_->setText(kit::format("%@\n%@\n%@", shopModel_->shop_orderphone2.text, "", ""));
    qiSOngLabel_->setText("");
    remakeLabel_->setText(kPickUpRemark);
    locationBu_->setHidden(false);
}

// The right column offers the second phone but falls back to the first when the second has no
// text. If the chosen number is empty, no prompt appears.
void ShopListCell::tapEvent(const kit::View& label) {
    if (!shopModel_) return;
    const auto& second = shopModel_->shop_orderphone2;
    const auto& number =
        label.tag() == kRightInfoTag && second.isNonEmptyText() ? second : shopModel_->shop_orderphone1;
    if (!number.isNonEmptyText()) return;
    PhoneAlert::initWithTitle(number.text);
}

void ShopListCell::location() {
    // The delegate is held weakly. If it is gone, or no shop has been loaded yet, the tap does
    // nothing.
    if (auto listener = delegate(); listener && shopModel_) listener->locationWith(shopModel_);
}

}  // namespace qb
