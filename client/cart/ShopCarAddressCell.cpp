/*
 * Builds and sizes the delivery-address card. The constructor lays out captions, value labels, a
 * pin, the ribbon and the arrow inside a white card 10 points below the row's top. reloadData
 * fills the labels from an AddressModel, grows the address label to fit its text, and then moves
 * the card's bottom, the ribbon and the arrow to match. height() reads the ribbon's position, so
 * it gives the row's height only after reloadData has run for the current address.
 */
#include "client/cart/ShopCarAddressCell.h"

#include "client/cart/CartLook.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/NibProperty.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

constexpr double kCardTop = 10;
constexpr double kCaptionLeft = 40;
constexpr double kLineHeight = 20;
constexpr double kFirstLine = 12;
constexpr double kSecondLine = 40;
constexpr double kRibbonHeight = 3;
// The address label's width is the screen's less this.
constexpr double kAddressInset = 130;
// A label of any number of lines gets this much more room under its text.
constexpr double kOpenLabelSlack = 5;

// Every label of the card shares this 14-point dark-grey look; captions pass their text here, and
// value labels get theirs in reloadData.
std::shared_ptr<kit::Label> makeLabel(const kit::Rect& frame, const std::string& text = {}) {
    auto label = std::make_shared<kit::Label>(frame);
    label->setFont(kit::Font::systemFont(14));
    label->setTextColor(kit::Color::darkGray());
    label->setText(text);
    return label;
}

}  // namespace

ShopCarAddressCell::ShopCarAddressCell() {
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setClipsToBounds(true);
    setBackgroundColor(CartLook::pageGrey());
    contentView()->setBackgroundColor(CartLook::pageGrey());
    double w = kit::Screen::main().bounds().width();
    card_ = std::make_shared<kit::View>(kit::Rect(0, kCardTop, w, 70));
    card_->setBackgroundColor(kit::Color::whiteColor());
    setBorderWidth(*card_, 0.5);
    setBorderColor(*card_, colorWithHexString("dddddd"));
    contentView()->addSubview(card_);

    auto pin = std::make_shared<kit::ImageView>(kit::Rect(12, 20, 18, 25));
    pin->setImage(packageImage("location_map_big"));
    card_->addSubview(pin);
    auto consigneeCaption = makeLabel({kCaptionLeft, kFirstLine, 60, kLineHeight}, kConsigneeCaption);
    consigneeCaption->sizeToFit();
    card_->addSubview(consigneeCaption);
    // The name runs from the caption's right edge to the middle of the screen, where the
    // right-aligned phone begins; the phone ends 35 points before the edge, clear of the arrow at
    // w − 28.
    nameLabel_ =
        makeLabel({right(*consigneeCaption), kFirstLine, w / 2 - right(*consigneeCaption), kLineHeight});
    card_->addSubview(nameLabel_);
    phoneLabel_ = makeLabel({w / 2, kFirstLine, w / 2 - 35, kLineHeight});
    phoneLabel_->setTextAlignment(kit::TextAlignment::Right);
    card_->addSubview(phoneLabel_);
    addressCaption_ = makeLabel({kCaptionLeft, kSecondLine, 70, kLineHeight}, kAddressCaption);
    addressCaption_->sizeToFit();
    card_->addSubview(addressCaption_);
    addressLabel_ = makeLabel({right(*addressCaption_), kSecondLine, w - kAddressInset, kLineHeight});
    addressLabel_->setNumberOfLines(0);
    card_->addSubview(addressLabel_);

    ribbon_ = std::make_shared<kit::ImageView>(kit::Rect(0, 0, w, kRibbonHeight));
    ribbon_->setImage(packageImage("address_ribbon"));
    ribbon_->setContentMode(kit::ContentMode::ScaleToFill);
    card_->addSubview(ribbon_);
    arrow_ = std::make_shared<kit::ImageView>(kit::Rect(w - 28, 30, 14, 14));
    arrow_->setImage(packageImage("me_arrow"));
    card_->addSubview(arrow_);
}

void ShopCarAddressCell::reloadData(const std::shared_ptr<AddressModel>& address) {
    if (!address) return;
    double w = kit::Screen::main().bounds().width();
    // The frame is reset to one line before measuring, so an earlier address with more lines
    // leaves no extra height behind.
    addressLabel_->setFrame({right(*addressCaption_), kSecondLine, w - kAddressInset, kLineHeight});
    nameLabel_->setText(address->username);
    phoneLabel_->setText(address->phone);
    addressLabel_->setText(address->district + address->address);
    // Example: a one-line address keeps height 20 and ends at 60, so the card becomes 75 high, the
    // ribbon sits at 72, and height() gives 10 + 75 + 10 = 95.
    setHeight(*addressLabel_,
              std::max(kLineHeight, addressLabel_->sizeThatFits({width(*addressLabel_), 1e4}).height));
    setHeight(*card_, bottom(*addressLabel_) + 10 + kOpenLabelSlack);
    // qb:: is needed here because an unqualified height would name this class's own height()
    // method.
    setY(*ribbon_, qb::height(*card_) - kRibbonHeight);
    setCenterY(*arrow_, qb::height(*card_) / 2);
}

double ShopCarAddressCell::height() const {
    if (phoneLabel_->text().empty()) return 0;
    return kCardTop + bottom(*ribbon_) + 10;
}

void ShopCarAddressCell::hiddenArrow() {
    arrow_->removeFromSuperview();
}

}  // namespace qb
